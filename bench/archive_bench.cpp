// Unpacking an update archive with every check (entry names and types
// first, then private writes without following links, bytes counted)
// against bare libzip loops over the same entries: one that only reads
// them and one that writes them as a plain unzip would.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "prefs/archive.h"

namespace {

// The numbers of entries the unpacking's growth is fitted over.
constexpr long kEntries[] = {100, 200, 500, 1000};

namespace fs = std::filesystem;
const std::string top = "Orvane16-27Mac";

std::string tempFolder(const char* what) {
    std::string pattern = (fs::temp_directory_path() / (std::string("orvane-bench-") + what + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// An archive of `count` entries: the top folder and files of 1 KiB in it.
const std::string& archiveOf(int count) {
    static std::map<int, std::string> made;
    auto [it, fresh] = made.try_emplace(count);
    if (!fresh) return it->second;
    const std::string folder = tempFolder("zip");
    const std::string path = folder + "/a.zip";
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    static std::vector<std::string> bodies;
    bodies.reserve(20000);
    zip_dir_add(za, (top + "/").c_str(), 0);
    for (int i = 1; i < count; ++i) {
        std::string body(1024, static_cast<char>('a' + i % 26));
        bodies.push_back(body);
        zip_source_t* src = zip_source_buffer(za, bodies.back().data(), bodies.back().size(), 0);
        zip_file_add(za, (top + "/f" + std::to_string(i)).c_str(), src, 0);
    }
    zip_close(za);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    it->second = bytes.str();
    fs::remove_all(folder);
    return it->second;
}

void BM_SafeExtract(benchmark::State& state) {
    const std::string& bytes = archiveOf(static_cast<int>(state.range(0)));
    const std::string root = tempFolder("safe");
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dest = root + "/out";
        fs::create_directory(dest);
        state.ResumeTiming();
        const std::string why = qz::archive::extract(bytes, top, dest);
        state.PauseTiming();
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
        fs::remove_all(dest);
        state.ResumeTiming();
    }
    fs::remove_all(root);
}

// Opens the archive and runs `each` on every entry's index.
template <class Each>
void everyEntry(const std::string& bytes, Each each) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &error);
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) each(za, static_cast<zip_uint64_t>(i));
    zip_discard(za);
    zip_error_fini(&error);
}

void BM_BareRead(benchmark::State& state) {
    const std::string& bytes = archiveOf(static_cast<int>(state.range(0)));
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        everyEntry(bytes, [&](zip_t* za, zip_uint64_t i) {
            zip_file_t* f = zip_fopen_index(za, i, 0);
            while (zip_fread(f, buffer.data(), buffer.size()) > 0) {
            }
            zip_fclose(f);
        });
    }
}

void BM_BareExtract(benchmark::State& state) {
    const std::string& bytes = archiveOf(static_cast<int>(state.range(0)));
    const std::string root = tempFolder("bare");
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dest = root + "/out";
        fs::create_directory(dest);
        state.ResumeTiming();
        everyEntry(bytes, [&](zip_t* za, zip_uint64_t i) {
            const std::string name = zip_get_name(za, i, 0);
            const std::string path = dest + "/" + name;
            if (name.back() == '/') {
                fs::create_directories(path);
                return;
            }
            zip_file_t* f = zip_fopen_index(za, i, 0);
            FILE* out = std::fopen(path.c_str(), "wb");
            for (zip_int64_t n; (n = zip_fread(f, buffer.data(), buffer.size())) > 0;)
                std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out);
            std::fclose(out);
            zip_fclose(f);
        });
        state.PauseTiming();
        fs::remove_all(dest);
        state.ResumeTiming();
    }
    fs::remove_all(root);
}

void entryCounts(benchmark::internal::Benchmark* b) {
    bench::withSizes(b, kEntries);
    b->Unit(benchmark::kMillisecond)->Repetitions(5);
}
BENCHMARK(BM_SafeExtract)->Apply(entryCounts);
BENCHMARK(BM_BareExtract)->Apply(entryCounts);
BENCHMARK(BM_BareRead)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Recorder rec;
    bench::runAll(argc, argv, rec);
    // Writing a thousand files costs most of the time: told, not checked.
    if (rec.times.count("BM_BareRead/1000") && rec.times.count("BM_SafeExtract/1000"))
        std::printf("checked unpacking against a bare read of the same entries (no writes): %.2f\n",
                    rec.times.at("BM_SafeExtract/1000") / rec.times.at("BM_BareRead/1000"));
    // The files the bare unzip writes grow the folder as the checked
    // unpacking's do: told, so a reader sees what the file system adds.
    bench::tellGrowth(rec, "a bare unzip writing the entries", "BM_BareExtract", kEntries);
    const bool ok =
        bench::check(rec, "checked unpacking against a bare unzip writing the same entries", "BM_BareExtract/1000",
                     "BM_SafeExtract/1000", 1.5) &
        bench::checkGrowth(rec, "checked unpacking", "BM_SafeExtract", kEntries, 1.15);
    return ok ? 0 : 1;
}
