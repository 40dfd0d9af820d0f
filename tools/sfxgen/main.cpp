// Writes every sound of the game as a WAV file: marblechain-sfxgen OUTDIR (and a list of the clips made, OUTDIR/
// clips.txt), or with --markdown a table of the clips and what they sound like.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "Wav.h"

namespace fs = std::filesystem;
using namespace sfx;

namespace {

// Drops the silent tail (reverb rung out), levels the peak and closes with a short fade so the end never clicks.
Mono Finish(Mono x, double peakDb, bool loop) {
    if (!loop) {
        float level = static_cast<float>(Db(PeakDb(x) - 66));
        std::size_t end = x.size();
        while (end > 0 && std::abs(x[end - 1]) < level) --end;
        x.resize(end);
    }
    Scale(x, Db(peakDb - PeakDb(x)));
    if (!loop) Envelope(x, 0, std::min(0.03, static_cast<double>(x.size()) / kRate / 8));
    return x;
}

void Markdown() {
    std::cout << "| Name | File | Sound |\n|---|---|---|\n";
    for (const Effect& e : Effects())
        std::cout << "| `" << e.name << "` | `audio/" << e.name << ".wav` | " << e.description << " |\n";
    for (const Track& t : Tracks())
        std::cout << "| `" << t.name << "` | `audio/" << t.name << ".wav` | loop: " << t.description << " |\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--markdown") {
        Markdown();
        return 0;
    }
    if (argc != 2) {
        std::cerr << "usage: marblechain-sfxgen OUTDIR | --markdown\n";
        return 2;
    }
    fs::path dir = argv[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::cerr << "sfxgen: cannot create " << dir << ": " << ec.message() << "\n";
        return 1;
    }

    std::vector<std::pair<std::string, std::function<bool()>>> jobs;
    for (const Effect& e : Effects())
        jobs.emplace_back(e.name,
                          [&e, dir] { return WriteWav(dir / (e.name + ".wav"), Finish(e.make(), e.peakDb, e.loop)); });
    for (const Track& t : Tracks())
        jobs.emplace_back(t.name, [&t, dir] { return WriteWav(dir / (t.name + ".wav"), t.make()); });
    // The long music loops first, so the short effects fill in around them.
    std::stable_partition(jobs.begin(), jobs.end(),
                          [](const auto& j) { return j.first.starts_with("bg_") || j.first == "loading"; });

    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex log;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();)
            if (!jobs[i].second()) {
                std::lock_guard lock(log);
                std::cerr << "sfxgen: cannot write " << (dir / (jobs[i].first + ".wav")) << "\n";
                ok = false;
            }
    };
    std::vector<std::thread> threads;
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    if (!ok) return 1;

    std::ofstream list(dir / "clips.txt");
    for (const auto& [name, job] : jobs) list << name << "\n";
    return list ? 0 : 1;
}
