#include "sound/sound.h"

#include "sound/cuelookup.h"
#include "sound/wavecheck.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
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

// The real output: one effect per file, kept once made, one cue sounding at a
// time; the beep has a channel of its own. Effects load in the background; a
// cue still loading starts when ready, unless a newer cue came meanwhile.
class Player : public QObject {
  public:
    explicit Player(QObject* parent) : QObject(parent) {
        connect(&devices_, &QMediaDevices::audioOutputsChanged, this, [this] { refreshDevice(); });
        refreshDevice();
    }

    void playCue(std::string_view path) {
        if (!hasDevice_)
            return;
        const QUrl file = locate(path);
        play(file);
    }

    void beep() {
        if (!hasDevice_)
            return;
        QSoundEffect* tick = effectFor(tickSound);
        restart(*tick);
    }

    void silence() {
        waiting_ = false;
        for (const auto& [source, effect] : effects_)
            if (effect)
                effect->stop();
    }

  private:
    void refreshDevice() {
        hasDevice_ = !QMediaDevices::audioOutputs().isEmpty();
        if (!hasDevice_)
            reportOnce(QStringLiteral("no audio output, the game runs silent"));
    }

    QUrl locate(std::string_view path) {
        const std::string key(path);
        auto found = located_.find(key);
        if (found == located_.end()) {
            auto file = resolveCue(path, cueSearchRoots());
            const QString name = QString::fromLatin1(path.data(), qsizetype(path.size()));
            if (!file) {
                reportOnce(QStringLiteral("no sound file %1, playing the default sound").arg(name));
            } else if (!isWholePcmWaveFile(*file)) {
                reportOnce(QStringLiteral("%1 is no whole PCM WAVE file, playing the default sound")
                               .arg(*file));
                file.reset();
            }
            found = located_.emplace(key, file ? QUrl::fromLocalFile(*file) : defaultSound).first;
        }
        return found->second;
    }

    QSoundEffect* effectFor(const QUrl& source) {
        auto& effect = effects_[source];
        if (effect && effect->status() == QSoundEffect::Error) {
            delete effect.data(); // an effect in error stays silent; make it afresh
            effect = nullptr;
        }
        if (!effect) {
            effect = new QSoundEffect(this);
            QSoundEffect* made = effect;
            connect(made, &QSoundEffect::statusChanged, this,
                    [this, made] { statusChanged(made); });
            made->setSource(source);
        }
        return effect;
    }

    void play(const QUrl& source) {
        QSoundEffect* next = effectFor(source);
        if (current_ && current_ != next)
            current_->stop();
        current_ = next;
        waiting_ = false;
        switch (next->status()) {
        case QSoundEffect::Ready:
            restart(*next);
            break;
        case QSoundEffect::Error:
            fallBack(source);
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
        play(defaultSound);
    }

    static void restart(QSoundEffect& effect) {
        effect.stop();
        effect.play();
    }

    QuietMultimedia quiet_; // before devices_, whose making may already print
    QMediaDevices devices_;
    std::map<std::string, QUrl> located_;
    std::map<QUrl, QPointer<QSoundEffect>> effects_;
    QPointer<QSoundEffect> current_;
    bool waiting_ = false;
    bool hasDevice_ = false;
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

void setSoundOutput(SoundOutput* output) {
    installed = output;
}

} // namespace puckrush
