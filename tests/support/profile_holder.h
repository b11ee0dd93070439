// Another process that keeps a profile folder while the test works on it:
// another copy of the game holding the profile, or a foreign program taking
// SQLite's own lock on the file.

#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/preference_store.h"

namespace test_support {

// The holder is a forked child; it acts on one-byte commands sent through a
// pipe and answers each with one byte. Make it before the test's own store
// opens: a child forked later would inherit that store's lock.
class ProfileHolder {
 public:
  enum class Kind { GameCopy, ForeignExclusiveLock };

  ProfileHolder(const std::filesystem::path& dir, Kind kind) {
    int toChild[2], toParent[2];
    if (pipe(toChild) != 0 || pipe(toParent) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild[1]);
      close(toParent[0]);
      _exit(Serve(dir, kind, toChild[0], toParent[1]));
    }
    close(toChild[0]);
    close(toParent[1]);
    commands_ = toChild[1];
    answers_ = toParent[0];
    ready_ = Answer() == 'r';
  }
  ~ProfileHolder() { Finish(); }
  ProfileHolder(const ProfileHolder&) = delete;
  ProfileHolder& operator=(const ProfileHolder&) = delete;

  // True once the child holds the profile: the game copy has it open, or
  // the foreign program has the file open (it locks it on 'l').
  bool ready() const { return ready_; }
  // Gold +1 and a save in the game copy ('s'); the foreign program takes its
  // exclusive lock ('l') or lets go of it ('u').
  char Ask(char command) {
    Send(command);
    return Answer();
  }

 private:
  // Tells the child to let go and waits for it.
  void Finish() {
    if (pid_ <= 0) return;
    Send('q');
    close(commands_);
    close(answers_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  static int Serve(const std::filesystem::path& dir, Kind kind, int commands, int answers) {
    engine::PreferenceStore store;
    sqlite3* foreign = nullptr;
    bool ready = false;
    if (kind == Kind::GameCopy) {
      ready = store.Open(dir);
    } else {
      ready = sqlite3_open((dir / engine::PreferenceStore::kFileName).c_str(), &foreign) == SQLITE_OK;
    }
    char reply = ready ? 'r' : 'x';
    if (write(answers, &reply, 1) != 1) return 1;
    char command = 0;
    while (read(commands, &command, 1) == 1 && command != 'q') {
      reply = 'n';
      if (command == 's') {
        store.SetInt("player_gold", store.GetInt("player_gold") + 1);
        reply = store.Save() ? 'y' : 'n';
      } else if (command == 'l' && foreign) {
        reply = sqlite3_exec(foreign, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
      } else if (command == 'u' && foreign) {
        sqlite3_exec(foreign, "ROLLBACK", nullptr, nullptr, nullptr);
        reply = 'y';
      }
      if (write(answers, &reply, 1) != 1) return 1;
    }
    if (foreign) sqlite3_close(foreign);
    return 0;
  }
  void Send(char command) {
    if (write(commands_, &command, 1) != 1) ready_ = false;
  }
  char Answer() {
    char reply = 0;
    return read(answers_, &reply, 1) == 1 ? reply : 0;
  }

  pid_t pid_ = -1;
  int commands_ = -1;
  int answers_ = -1;
  bool ready_ = false;
};

}  // namespace test_support
