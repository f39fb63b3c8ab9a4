#pragma once

#include "file_list/content_packer.h"
#include "support/updater/file_server.h"
#include "support/updater/update_server.h"

namespace test {

/// Both servers that the update client needs.
struct UpdateSite {
    /// Makes that version of a content the latest.
    void Publish(const std::string& contentId, std::int32_t version, const std::vector<ContentFile>& content) {
        files.Serve(PackContent(contentId, version, content));
        updates.Change(
            [&](UpdateServer::Script& script) { script.versions[contentId] = static_cast<std::uint32_t>(version); });
    }

    FileServer files;
    UpdateServer updates;
};

}  // namespace test
