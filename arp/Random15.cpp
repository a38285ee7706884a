#include "arp/Random15.h"

Random15& Random15::forThisThread() {
    thread_local Random15 generator;
    return generator;
}
