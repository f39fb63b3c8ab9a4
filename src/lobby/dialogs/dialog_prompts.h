#pragma once

#include "lobby/app/prompts.h"

namespace lobby {

/// The prompts as real windows, each above whichever of the program's windows is uppermost.
class DialogPrompts final : public Prompts {
public:
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    bool Confirm(const std::string& question) override;
    void ShowNotice(const std::string& notice) override;
    std::optional<Account> AskLogin(const std::string& accountName) override;
    std::optional<NewRoom> AskNewRoom() override;
    std::optional<std::string> ShowRoomInfo(const RoomPrompt& prompt) override;
    std::optional<Options> AskOptions(const Options& current) override;
    std::optional<Colour> AskColour(Colour current) override;
};

}  // namespace lobby
