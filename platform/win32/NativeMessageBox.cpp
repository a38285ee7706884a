/*
 * Shows a request as a Windows message box and maps the pressed button back to an answer. The box
 * is called through a replaceable function pointer, so tests can stand in for MessageBoxA.
 */
#include "platform/MessageBox.h"

#include <windows.h>

#include "platform/win32/MessageBoxSeam.h"

namespace platform {
namespace {
MessageBoxFunction messageBox = &MessageBoxA;
}  // namespace

MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function) {
    const MessageBoxFunction previous = messageBox;
    // Null puts MessageBoxA back, so the pointer is never null when showNativeMessage calls it.
    messageBox = function ? function : &MessageBoxA;
    return previous;
}

MessageAnswer showNativeMessage(const MessageRequest& request) {
    // Task-modal boxes disable the thread's top-level windows even with no owner.
    UINT flags = request.taskModal ? MB_TASKMODAL : 0;
    switch (request.icon) {
        case MessageIcon::Error: flags |= MB_ICONERROR; break;
        case MessageIcon::Question: flags |= MB_ICONQUESTION; break;
        case MessageIcon::Warning: flags |= MB_ICONWARNING; break;
        case MessageIcon::Information: flags |= MB_ICONINFORMATION; break;
    }
    switch (request.buttons) {
        case MessageButtons::Ok: flags |= MB_OK; break;
        case MessageButtons::YesNo: flags |= MB_YESNO; break;
        case MessageButtons::OkCancel: flags |= MB_OKCANCEL; break;
    }
    // The owner handle is passed through as an HWND; a null owner gives a box with no parent.
    switch (messageBox(reinterpret_cast<HWND>(request.owner), request.text.c_str(), request.caption.c_str(), flags)) {
        case IDYES: return MessageAnswer::Yes;
        case IDNO: return MessageAnswer::No;
        case IDCANCEL: return MessageAnswer::Cancel;
        // Any other return, such as IDOK or 0 when the box failed, counts as No for a Yes/No box
        // and Ok for the rest.
        default: return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
}

}  // namespace platform
