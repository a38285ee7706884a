/*
 * Shows message dialogs in popup windows the program draws itself, and no call ever waits for the
 * user. OpenDialog pairs a PopupSurface, which delivers window events and calls draw, with a
 * DialogModel that holds the layout, hit tests and keys. An event records the answer and clears
 * open, and the next pump reports the close. While any owner is registered, DialogBox::show is the
 * message presenter and parks its dialogs in shownMessages for pumpShown to drive. Removing the
 * last owner uninstalls the presenter and destroys the parked dialogs unfinished.
 */
#include "nut/DialogBox.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "blit/Device.h"
#include "blit/Font.h"
#include "nut/DialogModel.h"
#include "nut/PopupPaint.h"
#include "nut/PopupSurface.h"
#include "platform/ChildWindow.h"

namespace WispNUT {
namespace {

using platform::MessageAnswer;
using platform::MessageIcon;

// Held only around owners and shownMessages; every pump and popup destruction here happens after
// release, so a dialog that shows another message while drawing does not block on it.
std::mutex guard;
// Guarded: the editor windows, and the messages show() left open.
std::vector<platform::ChildWindow*> owners;
// Oldest first: pumpShown puts the dialogs it pumped back ahead of any that show() added while it
// ran.
std::vector<std::unique_ptr<OpenPopup>> shownMessages;

// Events update hover, pressed and focus and set dirty so the surface redraws; end() stores the
// answer that finish() later hands to reply.
class OpenDialog final : public OpenPopup, public platform::PopupWindowEvents, public DXBlit::Scene {
public:
    // Members initialise in declaration order, so surface exists before model reads its metrics;
    // declaring model above surface would break this.
    OpenDialog(const platform::MessageRequest& request, DialogBox::Reply reply)
        : request(request),
          reply(std::move(reply)),
          surface(*this, platform::PopupKind::Dialog, request.caption),
          model(request, surface.metrics()) {}

    // False when the dialog cannot be shown.
    bool show();
    // Once end() has cleared open, this returns false without pumping the surface again.
    bool pump() override;
    void finish() override {
        if (reply) reply(answer);
    }

    void pointerMove(int32_t x, int32_t y) override { setHover(model.buttonAt(x, y)); }
    void pointerDown(int32_t x, int32_t y, platform::MouseButton button) override {
        if (button == platform::MouseButton::Left) pressed = model.buttonAt(x, y);
        dirty = true;
    }
    void pointerUp(int32_t x, int32_t y, platform::MouseButton button) override {
        if (button != platform::MouseButton::Left) return;
        // A click counts only when press and release hit the same button, so dragging off before
        // letting go cancels it.
        if (pressed >= 0 && pressed == model.buttonAt(x, y)) end(model.buttons()[static_cast<size_t>(pressed)].answer);
        pressed = -1;
        dirty = true;
    }
    void pointerDownOutside() override {}
    void keyPress(platform::PopupKey key, char typed) override {
        MessageAnswer chosen{};
        if (model.key(key, typed, chosen)) end(chosen);
        dirty = true;
    }
    void expose() override { dirty = true; }
    // Closing the window gives the last button's answer, as Escape does.
    void dismissed() override { end(model.cancelAnswer()); }
    void draw(DXBlit::Context& context) override;

private:
    void setHover(int32_t index) {
        if (index != hover) dirty = true;
        hover = index;
    }
    void end(MessageAnswer chosen) {
        answer = chosen;
        open = false;
    }
    void drawIcon(DXBlit::Context& context, float cx, float cy);

    const platform::MessageRequest request;
    DialogBox::Reply reply;
    PopupSurface surface;
    DialogModel model;
    bool open = true;
    bool dirty = true;
    int32_t hover = -1;
    int32_t pressed = -1;
    MessageAnswer answer{};
};

// Centres the sized window, clamped at 0; e.g. a 300 x 142 dialog on a 1920 x 1080 screen goes to
// (810, 469).
bool OpenDialog::show() {
    if (!surface.ready()) return false;
    platform::PopupWindow& window = surface.window();
    int32_t screenW = 0, screenH = 0;
    window.screenSize(screenW, screenH);
    window.resize(model.width(), model.height());
    window.show(std::max(0, (screenW - model.width()) / 2), std::max(0, (screenH - model.height()) / 2));
    return true;
}

bool OpenDialog::pump() {
    return open && surface.pump(*this, open, dirty);
}

// Draws a coloured diamond with a background diamond 3 pixels smaller inside it, leaving a ring,
// and centres the mark in a 20-pixel band around cy.
void OpenDialog::drawIcon(DXBlit::Context& context, float cx, float cy) {
    using namespace PopupPaint;
    const DXBlit::Font* font = surface.textFont();
    uint32_t colour = kAccent;
    const char* mark = "?";
    switch (request.icon) {
        case MessageIcon::Error: colour = 0xFFE06C75; mark = "!"; break;
        case MessageIcon::Warning: colour = 0xFFE5C07B; mark = "!"; break;
        case MessageIcon::Information: colour = 0xFF61AFEF; mark = "i"; break;
        case MessageIcon::Question: break;
    }
    diamond(context, cx, cy, DialogModel::kIconSize * 0.72f, colour);
    diamond(context, cx, cy, DialogModel::kIconSize * 0.72f - 3, kBackground);
    const float w = DXBlit::measureText(font, mark, -1);
    DXBlit::drawText(font, context, mark, -1, std::round(cx - w / 2), centredBaseline(font, cy - 10, 20),
                     colour & 0x00FFFFFF, false);
}

// A button looks pressed only while the pointer is still over the button it went down on; the
// focused button gets the accent frame and bright label.
void OpenDialog::draw(DXBlit::Context& context) {
    using namespace PopupPaint;
    const auto w = static_cast<float>(model.width());
    const auto h = static_cast<float>(model.height());
    const DXBlit::Font* font = surface.textFont();
    fill(context, 0, 0, w, h, kBackground);
    fill(context, 0, 0, w, DialogModel::kCaptionHeight, kPanel);
    fill(context, 0, DialogModel::kCaptionHeight - 1, w, 1, kBorder);
    frame(context, 0, 0, w, h, kBorder);
    DXBlit::drawText(font, context, request.caption.c_str(), -1, DialogModel::kMargin,
                     centredBaseline(font, 0, DialogModel::kCaptionHeight), kText & 0x00FFFFFF, false);
    drawIcon(context, DialogModel::kMargin + DialogModel::kIconSize / 2.0f,
             static_cast<float>(model.textY()) + DialogModel::kIconSize / 2.0f);
    const float firstLine = centredBaseline(font, static_cast<float>(model.textY()), font ? font->lineHeight : 12.0f);
    DXBlit::drawText(font, context, request.text.c_str(), -1, static_cast<float>(model.textX()), firstLine,
                     kText & 0x00FFFFFF, false);
    for (size_t i = 0; i < model.buttons().size(); ++i) {
        const DialogModel::Button& button = model.buttons()[i];
        const auto index = static_cast<int32_t>(i);
        const auto bx = static_cast<float>(button.x);
        const auto by = static_cast<float>(button.y);
        const bool down = index == pressed && index == hover;
        fill(context, bx, by, DialogModel::kButtonWidth, DialogModel::kButtonHeight,
             down ? kAccentWash : index == hover ? 0xFF33363D : kPanel);
        frame(context, bx, by, DialogModel::kButtonWidth, DialogModel::kButtonHeight,
              index == model.focused() ? kAccent : kBorder);
        const float tw = DXBlit::measureText(font, button.label.shown.c_str(), -1);
        label(font, context, button.label, std::round(bx + (DialogModel::kButtonWidth - tw) / 2),
              centredBaseline(font, by, DialogModel::kButtonHeight), index == model.focused() ? kBrightText : kText);
    }
}

}  // namespace

std::unique_ptr<OpenPopup> DialogBox::open(const platform::MessageRequest& request, Reply reply) {
    auto dialog = std::make_unique<OpenDialog>(request, std::move(reply));
    if (!dialog->show()) return nullptr;
    return dialog;
}

// A question cannot wait for its answer, so it is shown as an OK-only notice and gives nothing; a
// plain message gives Ok at once while its dialog stays up.
std::optional<MessageAnswer> DialogBox::show(const platform::MessageRequest& request) {
    const bool question = request.buttons != platform::MessageButtons::Ok;
    std::unique_ptr<OpenPopup> dialog = open(question ? answeredAtOnce(request) : request, {});
    if (!dialog) return std::nullopt;
    // The dialog is declared before the lock, so on the early return it is destroyed after the
    // lock is released.
    std::lock_guard<std::mutex> lock(guard);
    if (owners.empty()) return std::nullopt;  // the last editor closed meanwhile; it goes unseen
    shownMessages.push_back(std::move(dialog));
    if (question) return std::nullopt;
    return MessageAnswer::Ok;
}

// Yes/No questions count as answered No, others as Cancel; e.g. an OK/Cancel "Save?" gets a blank
// line and the Answered "Cancel" note, the information icon and one OK button.
platform::MessageRequest DialogBox::answeredAtOnce(const platform::MessageRequest& question) {
    const char* answer = question.buttons == platform::MessageButtons::YesNo ? "No" : "Cancel";
    platform::MessageRequest shown = question;
    shown.text += std::string("\n\nAnswered \"") + answer + "\" without waiting, so as not to hold up the host.";
    shown.icon = MessageIcon::Information;
    shown.buttons = platform::MessageButtons::Ok;
    return shown;
}

void DialogBox::pumpShown() {
    // Pumped outside the lock: drawing one may show another message.
    std::vector<std::unique_ptr<OpenPopup>> pumping;
    {
        std::lock_guard<std::mutex> lock(guard);
        pumping.swap(shownMessages);
    }
    // Closed dialogs are dropped without finish(); show() gives them no reply anyway.
    std::erase_if(pumping, [](const std::unique_ptr<OpenPopup>& dialog) { return !dialog->pump(); });
    std::lock_guard<std::mutex> lock(guard);
    if (owners.empty()) return;  // closed with the last editor, outside the lock as the scope ends
    shownMessages.insert(shownMessages.begin(), std::make_move_iterator(pumping.begin()),
                         std::make_move_iterator(pumping.end()));
}

// The first owner registered installs show as the presenter.
void DialogBox::addOwner(platform::ChildWindow* window) {
    if (!window) return;
    std::lock_guard<std::mutex> lock(guard);
    owners.push_back(window);
    if (owners.size() == 1) platform::setMessagePresenter(&DialogBox::show);
}

// std::erase removes every copy of window. Only the last owner's removal uninstalls the presenter
// and moves the parked dialogs into closing, which destroys them after the lock is released.
void DialogBox::removeOwner(platform::ChildWindow* window) {
    std::vector<std::unique_ptr<OpenPopup>> closing;
    {
        std::lock_guard<std::mutex> lock(guard);
        if (!window || std::erase(owners, window) == 0 || !owners.empty()) return;
        platform::setMessagePresenter({});
        closing.swap(shownMessages);
    }
}

}  // namespace WispNUT
