#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace flx {

// A persistent record, one JSON file per slot:
//   <data home>/<company>/<file>/<path>/<name>.json
// where the data home is $XDG_DATA_HOME (when absolute), else ~/.local/share, and company and file
// are the application's metadata. Every object bound to the same slot during a run shares one record,
// and every slot bound during the run is written at the application's exit event (ExitEvent).
class Save {
public:
    Save();

    // Binds to a slot, reading its file the first time the slot is bound in this run (later binds
    // keep what was written in memory since). A file that cannot be parsed is moved aside as
    // "<name>.json.corrupt-<time>" and the slot starts empty. False for a name or path that would
    // leave the storage folder, or when there is no home folder.
    bool bind(const std::string& name, const std::string& path = "");

    // The record; keys by name. Unbound, it is a record of this object alone that is never written.
    nlohmann::json& data();
    const nlohmann::json& data() const;

    // Writes the record now (atomically; skipped when the bytes on disk are already these). A failed
    // write is traced and the record stays in memory for the next flush. False when not bound or
    // when the write failed.
    bool flush();
    // Like flush, with the file written by a writer thread so that the caller never waits for the
    // disk: the bytes are taken now. A failed write is traced from the main thread's next step and
    // tried again by the next flush. A later flush of the slot waits for it, and so does flushAll.
    void flushSoon();
    // Waits until every write handed to the writer thread is done.
    static void settle();

    bool isBound() const;
    const std::string& name() const { return name_; }
    // The slot's file; empty while unbound.
    std::filesystem::path file() const;

    // Application metadata the storage folder is made from (set once at start-up).
    static void setCompany(std::string company);
    static void setFile(std::string file);
    // <data home>/<company>/<file>, or empty when no home folder can be found.
    static std::filesystem::path storageFolder();

    // Writes every slot bound during the run.
    static void flushAll();
    // Drops every slot from memory as if the run had ended (tests); objects bound before stay bound
    // to their old record.
    static void forgetAll();

    struct Slot;

private:
    std::shared_ptr<Slot> slot_;
    std::string name_;
};

} // namespace flx
