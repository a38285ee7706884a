#pragma once
#include "platform/MenuItem.h"

namespace WispNUT {

using MenuItem = platform::MenuItem;
using MenuItems = platform::MenuItems;
using MenuAlign = platform::MenuAlign;

}  // namespace WispNUT
