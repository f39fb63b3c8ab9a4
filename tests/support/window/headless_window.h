#pragma once

#include <atomic>
#include <deque>
#include <thread>

#include "platform/window/window.h"

/// A window with no desktop behind it. It has the focus; a test gives it events and reads what was asked of it.
class HeadlessWindow : public platform::Window {
public:
    /// Without a surface, the window is one on which OpenGL cannot be had.
    explicit HeadlessWindow(const platform::WindowOptions& options = {}, platform::GlSurface* surface = nullptr)
        : Window(options.menus), size(options.clientSize), surface_(surface ? surface : &noSurface_) {
        Dispatch(platform::FocusChanged{true});
    }

    /// Delivered by the next `ProcessEvents`; `Dispatch` delivers at once.
    void Post(platform::WindowEvent event) { queue_.push_back(std::move(event)); }

    void ProcessEvents(bool waitForOne) override {
        if (waitForOne && queue_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (closePosted_.exchange(false)) Post(platform::CloseRequested{});
        while (!queue_.empty() && IsOpen()) {
            const platform::WindowEvent event = std::move(queue_.front());
            queue_.pop_front();
            Dispatch(event);
        }
        if (const auto tick = onTick_) tick();
    }

    void StartTimer(std::chrono::milliseconds, std::function<void()> onTick) override { onTick_ = std::move(onTick); }
    void StopTimer() override { onTick_ = {}; }
    void PostClose() override { closePosted_ = true; }

    platform::GlSurface& Surface() override { return *surface_; }
    platform::Extent ClientSize() const override { return size; }
    std::vector<platform::Display> Displays() const override { return displays; }
    void SetFullScreen(std::optional<int> display) override { fullScreenOn = display; }
    void EnableFrameButtons(bool enabled) override { frameButtonsEnabled = enabled; }
    void HoldScreenSaver(bool held) override { screenSaverHeld = held; }

    platform::Point PointerPosition() const override { return pointer; }
    void CapturePointer(bool captured) override { pointerCaptured = captured; }
    void ConfinePointer(bool confined) override { pointerConfined = confined; }

    /// As on a desktop, only a composition under way is cancelled, which the client hears of.
    void CancelComposition() override {
        if (!CurrentComposition().text.empty()) Dispatch(platform::CompositionChanged{});
    }
    void SetCompositionPosition(platform::Point position) override { compositionPosition = position; }
    platform::InputMethodMode CurrentInputMethodMode() const override {
        return inputMethodMode.value_or(Window::CurrentInputMethodMode());
    }
    platform::CandidateList Candidates() const override { return candidates; }
    void SetCandidatePageStart(int index) override { candidates.pageStart = index; }

    void ShowMessage(platform::MessageKind, const std::string& text, const std::string&) override {
        messages.push_back(text);
    }
    void ShowErrorBox(const std::string& text) override { messages.push_back(text); }
    QWidget* DialogParent() override { return nullptr; }

    platform::Extent size;
    std::vector<platform::Display> displays{
        {"Headless", {1024, 768, 60}, {{640, 480, 60}, {800, 600, 60}, {1024, 768, 60}}}};
    std::optional<int> fullScreenOn;
    bool frameButtonsEnabled = true;
    bool screenSaverHeld = false;
    platform::Point pointer;
    bool pointerCaptured = false;
    bool pointerConfined = false;
    platform::Point compositionPosition;
    std::optional<platform::InputMethodMode> inputMethodMode;
    platform::CandidateList candidates;
    std::vector<std::string> messages;

private:
    struct NoSurface final : platform::GlSurface {
        bool MakeCurrent() override { return false; }
        void SwapBuffers() override {}
        platform::Extent Size() const override { return {}; }
        unsigned DefaultFramebuffer() const override { return 0; }
    };

    NoSurface noSurface_;
    platform::GlSurface* surface_;
    std::deque<platform::WindowEvent> queue_;
    std::function<void()> onTick_;
    std::atomic<bool> closePosted_ = false;
};
