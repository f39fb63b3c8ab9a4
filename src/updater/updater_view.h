#pragma once

#include <optional>
#include <string>

#include "platform/window/window.h"

/// What the update client needs of its window. Texts are UTF-8. While a box or question is open, nobody may step.
class UpdaterView {
public:
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ShowProgress(int filesPercent, int bytesPercent) = 0;
    virtual void ShowNotices(const std::string& text) = 0;
    virtual void AddEntryTitle(int entry, const std::string& title) = 0;
    virtual void EnableStart() = 0;

    virtual void ShowBox(platform::MessageKind kind, const std::string& text, const std::string& caption) = 0;
    virtual bool Confirm(const std::string& question, const std::string& caption) = 0;
    /// Single or network play, as the entry's number; nothing when the player cancels.
    virtual std::optional<int> ChooseEntry() = 0;

protected:
    ~UpdaterView() = default;
};
