#pragma once

#include "content/data_set/data_set.h"

namespace content {

/// Every picture and sound of the screens, the menus and the chat.
void AddInterface(DataSet& data);

// Its parts.
void AddButtons(DataSet& data);
void AddChatParts(DataSet& data);
void AddControlHelp(DataSet& data);
void AddDigits(DataSet& data);
void AddHud(DataSet& data);
void AddInterfaceSounds(DataSet& data);
void AddLoading(DataSet& data);
void AddResults(DataSet& data);
void AddTitle(DataSet& data);

}  // namespace content
