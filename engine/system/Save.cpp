#include "engine/system/Save.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <pwd.h>
#include <unistd.h>

#include "engine/system/AtomicFile.h"
#include "engine/G.h"
#include "engine/system/Json.h"
#include "engine/core/MainThread.h"
#include "engine/core/Trace.h"

namespace flx {

namespace fs = std::filesystem;

Save G::save;

struct Save::Slot {
    nlohmann::json data = nlohmann::json::object();
    fs::path file;             // empty: an unbound record, never written
    // What the file holds, as far as this run knows; while the writer thread has a write of the
    // slot, only the writer touches these (under its lock).
    std::string bytesOnDisk;
    bool diskKnown = false;
};

namespace {

std::string company;
std::string applicationFile;

struct Slots {
    std::mutex mutex;
    std::map<fs::path, std::shared_ptr<Save::Slot>> byFile;
};

Slots& slots() {
    static Slots s;
    return s;
}

// A name or relative path that stays below the folder it is joined to.
bool staysInside(const std::string& path, bool allowFolders) {
    if (path.find('\0') != std::string::npos || (!path.empty() && path.front() == '/')) return false;
    if (!allowFolders && path.find('/') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment == ".." || (!allowFolders && segment == ".")) return false;
        start = end + 1;
    }
    return true;
}

fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

fs::path dataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    const fs::path home = homeFolder();
    return home.empty() ? fs::path() : home / ".local" / "share";
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Keeps an unreadable save where the player can find it, so it is never overwritten silently.
void moveAside(const fs::path& file, const std::string& why) {
    fs::path aside = file.string() + ".corrupt-" + timeStamp();
    for (int n = 2; fs::exists(aside); ++n) aside = file.string() + ".corrupt-" + timeStamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        FLX_TRACE("save file " + file.string() + " " + why + "; could not move it aside: " + ec.message());
    else
        FLX_TRACE("save file " + file.string() + " " + why + "; moved to " + aside.string());
}

// Temporary files of writes that never finished (the process was killed); young ones may belong to
// another running copy of the game and are left alone.
void removeAbandonedTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code timeError;
        if (entry.last_write_time(timeError) < cutoff && !timeError) fs::remove(entry.path(), timeError);
    }
}

void load(Save::Slot& slot) {
    std::error_code ec;
    removeAbandonedTemporaries(slot.file);
    if (!fs::exists(slot.file, ec)) {
        slot.diskKnown = true; // nothing there yet
        return;
    }
    std::ifstream in(slot.file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) {
        moveAside(slot.file, "cannot be read");
        return;
    }
    Json::ReadFault fault;
    std::optional<nlohmann::json> parsed = Json::parseBounded(text.str(), &fault);
    if (!parsed || !parsed->is_object()) {
        moveAside(slot.file, "is not a valid record (" + (parsed ? std::string("not an object") : fault.describe()) + ")");
        slot.diskKnown = true;
        return;
    }
    slot.data = std::move(*parsed);
    slot.bytesOnDisk = text.str();
    slot.diskKnown = true;
}

// Writes records handed to it one after another, off the main thread; a record handed again before
// its write started is written once, with the latest bytes.
class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    // Queues the bytes for the slot; nothing when the last bytes handed over or on disk are these.
    void hand(const std::shared_ptr<Save::Slot>& slot, std::string bytes) {
        {
            std::lock_guard lock(mutex_);
            if (Job* queued = find(slot.get())) {
                queued->bytes = std::move(bytes);
                return;
            }
            const bool same = writing_ == slot.get() ? bytes == writingBytes_
                                                     : slot->diskKnown && bytes == slot->bytesOnDisk;
            if (same) return;
            jobs_.push_back({slot, std::move(bytes)});
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
    }

    // Waits until no write of the slot (of any slot when null) is queued or running.
    void settle(const Save::Slot* slot) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] {
            if (slot) return writing_ != slot && !find(slot);
            return !writing_ && jobs_.empty();
        });
    }

private:
    struct Job {
        std::shared_ptr<Save::Slot> slot;
        std::string bytes;
    };

    Job* find(const Save::Slot* slot) {
        for (Job& job : jobs_)
            if (job.slot.get() == slot) return &job;
        return nullptr;
    }

    void run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            writing_ = job.slot.get();
            writingBytes_ = job.bytes;
            lock.unlock();
            std::string error;
            const bool written = AtomicFile::write(job.slot->file, job.bytes, 0600, &error);
            lock.lock();
            if (written) {
                job.slot->bytesOnDisk = std::move(job.bytes);
                job.slot->diskKnown = true;
            } else {
                // The next flush tries again; the trace line goes out from the main thread.
                job.slot->diskKnown = false;
                MainThread::post([error] { FLX_TRACE("could not write save file: " + error); });
            }
            writing_ = nullptr;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    const Save::Slot* writing_ = nullptr;
    std::string writingBytes_;
    bool stopping_ = false;
    std::thread thread_;
};

Writer& writer() {
    static Writer w;
    return w;
}

bool flushSlot(Save::Slot& slot) {
    if (slot.file.empty()) return false;
    // A write handed to the writer thread goes first, so the newer bytes are the ones that stay.
    writer().settle(&slot);
    std::string bytes = Json::dump(slot.data);
    if (slot.diskKnown && bytes == slot.bytesOnDisk) return true;
    std::string error;
    if (!AtomicFile::write(slot.file, bytes, 0600, &error)) {
        FLX_TRACE("could not write save file: " + error);
        return false;
    }
    slot.bytesOnDisk = std::move(bytes);
    slot.diskKnown = true;
    return true;
}

} // namespace

Save::Save() : slot_(std::make_shared<Slot>()) {}

bool Save::bind(const std::string& name, const std::string& path) {
    if (name.empty() || !staysInside(name, false) || name == "." || !staysInside(path, true) ||
        !staysInside(company, false) || !staysInside(applicationFile, false)) {
        FLX_TRACE("refused save slot \"" + name + "\" with path \"" + path + "\"");
        return false;
    }
    const fs::path folder = storageFolder();
    if (folder.empty()) {
        FLX_TRACE("no home folder: save slot \"" + name + "\" stays in memory");
        return false;
    }
    const fs::path file = (folder / path / (name + ".json")).lexically_normal();

    Slots& s = slots();
    std::lock_guard lock(s.mutex);
    auto& shared = s.byFile[file];
    if (!shared) {
        shared = std::make_shared<Slot>();
        shared->file = file;
        load(*shared);
    }
    slot_ = shared;
    name_ = name;
    return true;
}

nlohmann::json& Save::data() { return slot_->data; }
const nlohmann::json& Save::data() const { return slot_->data; }

bool Save::flush() { return flushSlot(*slot_); }

void Save::flushSoon() {
    if (!slot_->file.empty()) writer().hand(slot_, Json::dump(slot_->data));
}

void Save::settle() { writer().settle(nullptr); }

bool Save::isBound() const { return !slot_->file.empty(); }

fs::path Save::file() const { return slot_->file; }

void Save::setCompany(std::string value) { company = std::move(value); }
void Save::setFile(std::string value) { applicationFile = std::move(value); }

fs::path Save::storageFolder() {
    const fs::path home = dataHome();
    if (home.empty()) return {};
    fs::path folder = home;
    if (!company.empty()) folder /= company;
    if (!applicationFile.empty()) folder /= applicationFile;
    return folder;
}

void Save::flushAll() {
    Slots& s = slots();
    std::lock_guard lock(s.mutex);
    for (auto& [file, slot] : s.byFile) flushSlot(*slot);
}

void Save::forgetAll() {
    settle();
    Slots& s = slots();
    std::lock_guard lock(s.mutex);
    s.byFile.clear();
}

} // namespace flx
