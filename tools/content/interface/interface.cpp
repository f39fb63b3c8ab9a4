#include "content/interface/interface.h"

namespace content {

void AddInterface(DataSet& data) {
    AddTitle(data);
    AddButtons(data);
    AddLoading(data);
    AddHud(data);
    AddControlHelp(data);
    AddResults(data);
    AddDigits(data);
    AddChatParts(data);
    AddInterfaceSounds(data);
}

}  // namespace content
