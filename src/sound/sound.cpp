// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound.h"

#include "sound/cuelookup.h"
#include "sound/wavecheck.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace puckrush {
namespace {

const QUrl defaultSound(QStringLiteral("qrc:/builtin/default.wav"));
const QUrl tickSound(QStringLiteral("qrc:/builtin/tick.wav"));

// All sound trouble of a run shares one line on stderr.
void reportOnce(const QString& what) {
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    qWarning("Puckrush: %s; further sound problems are not reported", qPrintable(what));
}

// Qt Multimedia prints a line of its own for every file it cannot decode and
// when no sound server answers. The player reports those troubles itself, once,
// so while it lives these lines are dropped; every other message passes on.
class QuietMultimedia {
  public:
    QuietMultimedia() { previous_ = qInstallMessageHandler(&filter); }
    ~QuietMultimedia() {
        // Restore only if no one installed a handler after ours.
        const QtMessageHandler current = qInstallMessageHandler(previous_);
        if (current != &filter)
            qInstallMessageHandler(current);
    }
    QuietMultimedia(const QuietMultimedia&) = delete;
    QuietMultimedia& operator=(const QuietMultimedia&) = delete;

  private:
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        const bool multimedia =
            std::string_view(context.category ? context.category : "").starts_with("qt.multimedia");
        if (message.startsWith(QLatin1String("QSoundEffect(")) ||
            message.startsWith(QLatin1String("PulseAudioService:")) ||
            (multimedia && type != QtDebugMsg && type != QtInfoMsg))
            return;
        previous_(type, context, message); // Qt's own handler when none was installed
    }
    static inline QtMessageHandler previous_ = nullptr;
};

// Where a cue path led: the file to play, or the default sound, with the
// file's size and, when it fell back, the line that says why.
struct Found {
    QUrl source;
    qint64 bytes = 0;
    QString problem;
};

qint64 builtinBytes(const QUrl& builtin) {
    return QFile(QLatin1Char(':') + builtin.path()).size();
}

// Runs on the lookup thread: the folder listings and the file check.
Found find(const std::string& path, const QStringList& roots) {
    const QString name = QString::fromLatin1(path.data(), qsizetype(path.size()));
    const auto file = resolveCue(path, roots);
    if (!file)
        return {defaultSound, 0,
                QStringLiteral("no sound file %1, playing the default sound").arg(name)};
    const CueFileCheck check = checkCueFile(*file);
    if (check.verdict != CueFileVerdict::Whole)
        return {
            defaultSound, 0,
            QStringLiteral("%1 %2, playing the default sound").arg(*file, describe(check.verdict))};
    return {QUrl::fromLocalFile(*file), check.bytes, {}};
}

// The most cue bytes kept decoded at once; the rest are made again when next
// played. Every cue the game ships fits (about 2 MiB in all), and so do four
// of the largest files the check lets through.
constexpr qint64 keptCueBytes = qint64(16) << 20;

// The real output: one cue sounding at a time; the beep has a channel of its
// own. A cue path is looked up and its file checked on a thread of its own,
// so no file work holds up the interface: the cue sounds once found, unless a
// newer cue came meanwhile. Effects load in the background; the most recently
// played are kept, up to keptCueBytes. A cue whose effect has gone (past the
// budget, or in error) is looked up and checked again before it is made anew.
class Player : public QObject {
  public:
    explicit Player(QObject* parent) : QObject(parent) {
        connect(&devices_, &QMediaDevices::audioOutputsChanged, this, [this] { refreshDevice(); });
        refreshDevice();
        lookupContext_.moveToThread(&lookupThread_);
        lookupThread_.start();
    }

    ~Player() override {
        // A lookup under way finishes; its answer is dropped with this object.
        lookupThread_.quit();
        lookupThread_.wait();
    }

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void playCue(std::string_view path) {
        if (!hasDevice_)
            return;
        std::string key(path);
        if (const auto found = located_.find(key);
            found != located_.end() && playsUnloaded(found->second.source)) {
            play(found->second);
            return;
        }
        // The new cue replaces the one sounding even before it is found.
        if (current_)
            current_->stop();
        current_ = nullptr;
        waiting_ = false;
        wanted_ = key;
        if (lookingFor_.insert(key).second)
            lookUp(std::move(key));
    }

    void beep() {
        if (!hasDevice_)
            return;
        QSoundEffect* tick = effectFor(tickSound, builtinBytes(tickSound));
        restart(*tick);
    }

    // Stops whatever sounds and forgets a cue still being looked up.
    void silence() {
        waiting_ = false;
        wanted_.reset();
        for (const Kept& k : kept_)
            if (k.effect)
                k.effect->stop();
    }

    bool underWay() const {
        const auto loading = [](const Kept& k) {
            return k.effect && k.effect->status() == QSoundEffect::Loading;
        };
        return !lookingFor_.empty() || std::any_of(kept_.begin(), kept_.end(), loading);
    }

  private:
    struct Kept {
        QUrl source;
        QPointer<QSoundEffect> effect;
        qint64 bytes;
    };

    void refreshDevice() {
        hasDevice_ = !QMediaDevices::audioOutputs().isEmpty();
        if (!hasDevice_)
            reportOnce(QStringLiteral("no audio output, the game runs silent"));
    }

    void lookUp(std::string path) {
        const QStringList roots = cueSearchRoots();
        QMetaObject::invokeMethod(
            &lookupContext_,
            [this, path = std::move(path), roots] {
                Found found = find(path, roots);
                QMetaObject::invokeMethod(
                    this, [this, path, found = std::move(found)] { located(path, found); },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }

    void located(const std::string& path, const Found& found) {
        lookingFor_.erase(path);
        if (!found.problem.isEmpty())
            reportOnce(found.problem);
        located_.insert_or_assign(path, found);
        if (wanted_ == path)
            play(found);
    }

    // Whether `source` plays without a file being opened: a built-in sound,
    // or a cue whose effect is kept and not in error. Anything else is looked
    // up and checked afresh on the lookup thread before an effect is made for
    // it, so no effect ever opens a file that has turned into a pipe, a device
    // or a huge file since it was last checked.
    bool playsUnloaded(const QUrl& source) const {
        if (source.scheme() == QLatin1String("qrc"))
            return true;
        return std::any_of(kept_.begin(), kept_.end(), [&source](const Kept& k) {
            return k.source == source && k.effect && k.effect->status() != QSoundEffect::Error;
        });
    }

    // The effect for `source`, made if need be; the least recently played
    // effects go once the kept ones pass keptCueBytes.
    QSoundEffect* effectFor(const QUrl& source, qint64 bytes) {
        auto kept = std::find_if(kept_.begin(), kept_.end(),
                                 [&source](const Kept& k) { return k.source == source; });
        if (kept != kept_.end() &&
            (!kept->effect || kept->effect->status() == QSoundEffect::Error)) {
            delete kept->effect.data(); // an effect in error stays silent; make it afresh
            kept_.erase(kept);
            kept = kept_.end();
        }
        if (kept != kept_.end()) {
            kept_.splice(kept_.begin(), kept_, kept);
            return kept_.front().effect;
        }
        auto* made = new QSoundEffect(this);
        connect(made, &QSoundEffect::statusChanged, this, [this, made] { statusChanged(made); });
        made->setSource(source);
        kept_.push_front({source, made, bytes});
        keepWithinBudget();
        return made;
    }

    void keepWithinBudget() {
        qint64 total = 0;
        for (const Kept& k : kept_)
            total += k.bytes;
        while (total > keptCueBytes && kept_.size() > 1) {
            total -= kept_.back().bytes;
            drop(kept_.back());
            kept_.pop_back();
        }
    }

    // Later, not now: the effect may be the one whose signal is being handled.
    static void drop(const Kept& kept) {
        if (!kept.effect)
            return;
        kept.effect->stop();
        kept.effect->deleteLater();
    }

    void play(const Found& found) {
        wanted_.reset();
        QSoundEffect* next = effectFor(found.source, found.bytes);
        if (current_ && current_ != next)
            current_->stop();
        current_ = next;
        waiting_ = false;
        switch (next->status()) {
        case QSoundEffect::Ready:
            restart(*next);
            break;
        case QSoundEffect::Error:
            fallBack(found.source);
            break;
        default:
            waiting_ = true; // starts in statusChanged
            break;
        }
    }

    void statusChanged(QSoundEffect* effect) {
        if (effect != current_)
            return;
        if (effect->status() == QSoundEffect::Ready && waiting_) {
            waiting_ = false;
            restart(*effect);
        } else if (effect->status() == QSoundEffect::Error) {
            waiting_ = false;
            fallBack(effect->source());
        }
    }

    void fallBack(const QUrl& failed) {
        if (failed == defaultSound) {
            reportOnce(QStringLiteral("the default sound cannot be played"));
            return;
        }
        reportOnce(
            QStringLiteral("cannot play %1, playing the default sound").arg(failed.toString()));
        play({defaultSound, builtinBytes(defaultSound), {}});
    }

    static void restart(QSoundEffect& effect) {
        effect.stop();
        effect.play();
    }

    QuietMultimedia quiet_; // before devices_, whose making may already print
    QMediaDevices devices_;
    std::map<std::string, Found> located_;
    std::set<std::string> lookingFor_;
    std::optional<std::string> wanted_; // a cue still being looked up, to play when found
    std::list<Kept> kept_;              // most recently played first
    QPointer<QSoundEffect> current_;
    bool waiting_ = false;
    bool hasDevice_ = false;
    QThread lookupThread_;
    QObject lookupContext_; // lives on lookupThread_: lookups run there
};

class QtSoundOutput final : public SoundOutput {
  public:
    void playCue(std::string_view path) override {
        if (Player* p = player())
            p->playCue(path);
    }
    void beep() override {
        if (Player* p = player())
            p->beep();
    }
    void silence() override {
        if (player_)
            player_->silence();
    }
    bool underWay() const { return player_ && player_->underWay(); }

  private:
    // Made on first use and owned by the application object, so it goes when
    // the application does.
    Player* player() {
        if (!player_) {
            QCoreApplication* app = QCoreApplication::instance();
            if (!app) {
                reportOnce(
                    QStringLiteral("sound needs the application object, the game runs silent"));
                return nullptr;
            }
            player_ = new Player(app);
        }
        return player_.data();
    }

    QPointer<Player> player_;
};

QtSoundOutput& realOutput() {
    static QtSoundOutput output;
    return output;
}

SoundOutput* installed = nullptr;
bool switchedOn = true;

SoundOutput& output() {
    return installed ? *installed : realOutput();
}

} // namespace

SoundOutput::~SoundOutput() = default;

void PlaySoundFile(std::string_view path) {
    if (switchedOn)
        output().playCue(path);
}

void Beep() {
    if (switchedOn)
        output().beep();
}

void setCuesOn(bool on) {
    if (switchedOn && !on)
        output().silence();
    switchedOn = on;
}

bool cuesOn() {
    return switchedOn;
}

[[noreturn]] void leaveWithoutAudioTeardown(int status) {
    // Qt Multimedia stops its PulseAudio main loop from a static destructor,
    // and now and then that trips an assertion in PulseAudio's own thread,
    // aborting a program that has already finished. Everything of ours is
    // closed by now, so the process ends here, without that teardown.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}

bool soundUnderWay() {
    return realOutput().underWay();
}

void setSoundOutput(SoundOutput* output) {
    installed = output;
}

} // namespace puckrush
