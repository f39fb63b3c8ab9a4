#pragma once

#include <optional>
#include <string>

#include "lobby/session/room.h"
#include "lobby/settings/settings.h"

namespace lobby {

struct Account {
    std::string name;
    std::string password;
};

/// What the room window shows and asks.
struct RoomPrompt {
    Room room;  ///< A copy, since the list goes on changing under the window.
    std::string prompt;
    bool askPassword = false;
    std::optional<std::string> okCaption;  ///< Without one there is nothing to decide, and only one button.
    bool okEnabled = true;
};

enum class MessageIcon { None, Stop };

/// The modal windows. The session is polled while one is open, and an empty result means "Cancel". Texts are UTF-8.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
    virtual bool Confirm(const std::string& question) = 0;
    virtual void ShowNotice(const std::string& notice) = 0;

    virtual std::optional<Account> AskLogin(const std::string& accountName) = 0;
    virtual std::optional<NewRoom> AskNewRoom() = 0;
    /// The password typed, which is empty unless one was asked for.
    virtual std::optional<std::string> ShowRoomInfo(const RoomPrompt& prompt) = 0;
    virtual std::optional<Options> AskOptions(const Options& current) = 0;
    virtual std::optional<Colour> AskColour(Colour current) = 0;
};

}  // namespace lobby
