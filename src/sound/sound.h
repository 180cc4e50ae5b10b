// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound routine every window calls. PlaySoundFile starts one cue and
// returns at once: one cue sounds at a time, a new cue stops the one still
// sounding and starts from its beginning, and each plays once. A cue path is
// relative to the working folder with a backslash between folder and file,
// matched without regard to letter case ("sounds\\dodge.wav"). A missing or
// undecodable file plays the built-in default sound; with no audio device the
// game stays silent. Beep() is the rebound tick, on a channel of its own that
// never cuts a cue off.
//
// Both go to the current SoundOutput; tests and the trace tool install their
// own (RecordingSoundOutput) to see what the game asked for.
#include <string>
#include <string_view>
#include <vector>

namespace puckrush {

class SoundOutput {
  public:
    virtual ~SoundOutput();
    virtual void playCue(std::string_view path) = 0;
    virtual void beep() = 0;
    // Stops whatever is sounding.
    virtual void silence() {}
};

void PlaySoundFile(std::string_view path);
void Beep();

// The cue switch: while it is off, PlaySoundFile and Beep play nothing, and
// turning it off stops what is sounding. It is on when the program starts.
void setCuesOn(bool on);
bool cuesOn();

// Routes PlaySoundFile and Beep to `output` (not owned); nullptr restores the
// real player.
void setSoundOutput(SoundOutput* output);

// Whether the real player has work under way: a cue still being looked up or
// an effect still loading. Tests run the event loop until it has none.
bool soundUnderWay();

// Keeps what the game played, in order.
class RecordingSoundOutput : public SoundOutput {
  public:
    void playCue(std::string_view path) override { cues_.emplace_back(path); }
    void beep() override { ++beeps_; }
    const std::vector<std::string>& cues() const { return cues_; }
    int beeps() const { return beeps_; }
    void clear() {
        cues_.clear();
        beeps_ = 0;
    }

  private:
    std::vector<std::string> cues_;
    int beeps_ = 0;
};

// Installs a recording output for the lifetime of the object.
class ScopedRecordingSound {
  public:
    ScopedRecordingSound() { setSoundOutput(&recording_); }
    ~ScopedRecordingSound() { setSoundOutput(nullptr); }
    ScopedRecordingSound(const ScopedRecordingSound&) = delete;
    ScopedRecordingSound& operator=(const ScopedRecordingSound&) = delete;
    RecordingSoundOutput& operator*() { return recording_; }
    RecordingSoundOutput* operator->() { return &recording_; }

  private:
    RecordingSoundOutput recording_;
};

// Ends the process once the application object is gone, without the static
// teardown of the audio back end (see sound.cpp).
[[noreturn]] void leaveWithoutAudioTeardown(int status);

} // namespace puckrush
