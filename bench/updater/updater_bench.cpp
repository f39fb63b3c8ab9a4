#include <benchmark/benchmark.h>

#include "platform/os/clock.h"
#include "support/temp_dir.h"
#include "support/updater/update_site.h"
#include "updater/transfer/update_worker.h"

namespace {

constexpr unsigned kStepPauseMs = 4;
constexpr double kBytesPerStep = 0x10000;

/// A gzip file is fetched and hashed; the file in it is unpacked, hashed, and hashed again by the verification.
double PacedSeconds(const std::vector<ContentFile>& content, const std::map<std::string, Bytes>& served) {
    double bytes = 0;
    for (const auto& [path, gzip] : served) bytes += 2.0 * static_cast<double>(gzip.size());
    for (const ContentFile& file : content) bytes += 3.0 * static_cast<double>(file.bytes.size());
    return bytes / kBytesPerStep * kStepPauseMs / 1000.0;
}

void InstallAndVerifyTheGame(benchmark::State& state) {
    const std::vector<ContentFile> content = CollectContent(ZYN_INSTALL_DIR);
    const std::map<std::string, Bytes> served = PackContent("zync", 1, content);
    test::FileServer server;
    server.Serve(served);

    for (auto _ : state) {
        const TempDir folder;
        const double start = platform::MonotonicSeconds();
        UpdateWorker worker;
        worker.Start(ContentIdOf("zync"), {}, *ParseFileList(served.at("/zync_00000001.info")), {"localhost"},
                     folder.Path());
        while (worker.Step()) platform::SleepMilliseconds(kStepPauseMs);
        if (worker.Failure()) state.SkipWithError("the update failed");
        state.counters["times_the_pacing"] = (platform::MonotonicSeconds() - start) / PacedSeconds(content, served);
    }
    state.SetLabel("target: at most 1.5 times the pacing");
}
BENCHMARK(InstallAndVerifyTheGame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
