// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/form1.h"

#include "mainwindow/announcements.h"

#include "options/colours.h"
#include "size/size.h"
#include "sound/cues.h"
#include "sound/sound.h"
#include "toolkit/controls/accessible.h"
#include "toolkit/controls/cursors.h"
#include "toolkit/units/fonts.h"
#include "toolkit/units/text.h"
#include "toolkit/units/twips.h"
#include "toolkit/windows/menus.h"
#include "toolkit/windows/modalloops.h"
#include "toolkit/windows/placement.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTimer>

#include <optional>

namespace puckrush {

namespace {

using toolkit::placeTwips;

using toolkit::Rect;

// The match lengths List1 offers, in the order its sorted entries take.
constexpr std::array<int, 5> matchLengths{1, 3, 5, 7, 9};

// Outer sizes of the window, in twips.
constexpr double windowWidth = 4710;
constexpr double closedHeight = 8295; // the client area ends at Line4
constexpr double openHeight = 9885;   // ... at Line12, with the options panel in sight
// On a screen too short for the options panel below the score box, the panel
// opens beside the window's column instead: the window keeps its closed height
// and grows to the right by the panel's width, and the panel's controls move
// from under Line4 to the top right.
constexpr double panelWidth = 4680;
constexpr double besideDx = 4620;       // the client area's width, closed
constexpr double besideDy = 120 - 7680; // Line4 to just below the top

// How long a window moved must stand still before the table is looked at.
constexpr int coverSettle = 100; // ms

constexpr std::uint32_t faceColour = 0x00F0F0F0; // the toolkit's default face for labels
constexpr std::uint32_t yellowBack = 0x0080FFFF;
constexpr std::uint32_t scoreBoxBack = 0x0080C0FF;
constexpr std::uint32_t readoutBack = 0x00C0FFC0;
constexpr std::uint32_t readoutText = 0x00000080;

const QString comic = QStringLiteral("Comic Sans MS");
const QString sansSerif = QStringLiteral("MS Sans Serif");
const QString arial = QStringLiteral("Arial");

using toolkit::qstr;

template <class T, class... Args> T* place(QWidget* parent, Rect box, Args&&... args) {
    auto* control = new T(std::forward<Args>(args)..., parent);
    placeTwips(*control, box);
    return control;
}

toolkit::Label* label(QWidget* parent, const char* name, const QString& caption, Rect box,
                      std::uint32_t back) {
    auto* l = place<toolkit::Label>(parent, box, caption);
    l->setObjectName(QString::fromLatin1(name));
    toolkit::setBackColor(*l, back);
    return l;
}

// The lines of the window: the frame of the score box, the box around the skill
// read-out, and the edges of the options panel. Never read by code.
struct LineSpec {
    const char* name;
    toolkit::Segment line; // twips
};
constexpr std::array<LineSpec, 13> lines{{
    {"Line4", {0, 7680, 4680, 7680}},
    {"Line12", {0, 9240, 4680, 9240}},
    {"Line10", {0, 0, 8280, 0}},
    {"Line6", {1560, 6480, 4560, 6480}},
    {"Line8", {1560, 7440, 4560, 7440}},
    {"Line7", {1560, 6480, 1560, 7440}},
    {"Line11", {4560, 6480, 4560, 7440}},
    {"Line5", {1560, 6960, 4560, 6960}},
    {"Line9", {4200, 6480, 4200, 7440}},
    {"Line13", {3960, 6120, 4440, 6120}},
    {"Line14", {3960, 6360, 4440, 6360}},
    {"Line15", {3960, 6120, 3960, 6360}},
    {"Line16", {4440, 6120, 4440, 6360}},
}};

// Portrait families that answer a click, with their cue.
struct ClickFamily {
    toolkit::ControlArray<toolkit::Image> Form1::*family;
    std::string_view name;
    cues::Cue cue;
};
constexpr std::array<ClickFamily, 3> clickFamilies{{
    {&Form1::Pobbin, "Pobbin", cues::pobbin},
    {&Form1::Wilfo, "Wilfo", cues::barfed},
    {&Form1::Grumbolt, "Grumbolt", cues::beefcake},
}};

void playFamilyCue(std::string_view family) {
    for (const ClickFamily& f : clickFamilies)
        if (f.name == family)
            PlaySoundFile(f.cue);
}

// A colour as the combos show it, in the player's language.
QString colourName(std::string_view item) {
    return Form1::tr(item.data());
}

// The row whose shown name is `text`, letter case counting.
template <class Row, std::size_t N>
std::optional<Row> findShownColour(const std::array<Row, N>& table, const QString& text) {
    for (const Row& row : table)
        if (colourName(row.item) == text)
            return row;
    return std::nullopt;
}

} // namespace

Form1::Form1(PlayLoop::Wake wake, PlayLoop::Clock nowNs)
    : Picture1(place<TableView>(client(), {480, 120, 3495, 5775}, play.engine())),
      loop(play, *Picture1, std::move(nowNs), wake),
      portraits(*client(), characters::PortraitWindow::Main) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Puckrush: By Dorvanel"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    setWindowStyle({.controlBox = true, .minimizeButton = false, .maximizeButton = false});
    setBackColor(yellowBack);
    setScale(toolkit::centimetres);
    // The window's default font, for every control that names none.
    setFont(toolkit::vbFont(sansSerif, 8.25));

    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPicture(QStringLiteral(":/pictures/table.svg"));
    toolkit::setBackColor(*Picture1, 0x00FFFFFF);

    buildMenus();
    buildGamesColumn();
    buildSkillRow();
    buildButtons();
    buildScoreBox();
    buildReplayBar();
    buildOptions();
    buildLines();
    buildFamilies();
    wireHandlers();

    setOuterPositionTwips(5160, 1305);
    setOuterSizeTwips(4665, 9210);
    // The other windows open against this one; the Records window beside it,
    // covering as little of the table as it can, where it was left last.
    login.setAnchor(*this);
    aboutBox.setAnchor(*this);
    win.setAnchor(*this);
    lose.setAnchor(*this);
    recordsWindow.setAnchor(*this, toolkit::Form::Placement::Beside);
    recordsWindow.rememberPlace();
    setKeepClear(Picture1);

    announcer = new toolkit::Announcer(this);
    new Announcements(play, *announcer, *Picture1);
}

Form1::~Form1() = default;

// ---- layout

void Form1::buildMenus() {
    QMenu* file = menus()->addMenu(tr("File"));
    Bye = file->addAction(tr("Exit"));
    Bye->setShortcuts({QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // Its keys end the game from the file dialog too (toolkit/windows/filedialog.h).
    Bye->setMenuRole(QAction::QuitRole);
    OpenReplay = file->addAction(tr("Open Replay…"));
    OpenReplay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveReplay = file->addAction(tr("Save Replay…"));
    SaveReplay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveReplay->setEnabled(false);
    QMenu* options = menus()->addMenu(tr("Options"));
    Names = options->addAction(tr("Login as"));
    Names->setCheckable(true);
    Gameset = options->addAction(tr("Options"));
    Gameset->setCheckable(true);
    size::addMenu(*options, *this, {windowWidth, openHeight});
    SoundCues = options->addAction(tr("Sound Cues"));
    SoundCues->setCheckable(true);
    SoundCues->setChecked(true);
    SoundCues->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    Records = options->addAction(tr("Records…"));
    Records->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    Pause = options->addAction(tr("Pause"));
    Pause->setCheckable(true);
    Pause->setShortcut(QKeySequence(Qt::Key_P));
    Pause->setEnabled(false);
    Help = menus()->addMenu(tr("Help"));
    About = Help->addAction(tr("About"));
    // The keys work from every window of the game; a dialog that keeps the
    // activation keeps it.
    for (QAction* item : {Bye, SoundCues, Records})
        item->setShortcutContext(Qt::ApplicationShortcut);
    toolkit::giveAccessKeys(*menus());
}

void Form1::buildGamesColumn() {
    Games = label(client(), "Games", tr("Games"), {3960, 2160, 615, 375}, yellowBack);
    Games->setAlignment(Qt::AlignRight | Qt::AlignTop);
    toolkit::setFont(*Games, comic, 9.75, true);

    List1 = place<toolkit::ListBox>(client(), {4200, 2520, 255, 1155});
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSorted(true);
    for (const int games : matchLengths)
        List1->addEntry(QString::number(games));
    List1->setEnabled(false);
    toolkit::setBackColor(*List1, 0x00C0C0FF);
    toolkit::setFont(*List1, arial, 9);
    toolkit::setCustomCursor(*List1);
    List1->setToolTip(tr("Select a No. of Games you would like to play"));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolkit::nameAfter(*List1, *Games);

    no = label(client(), "no", QStringLiteral("0"), {4080, 3840, 495, 495}, readoutBack);
    no->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    no->setBorder(true);
    toolkit::setForeColor(*no, readoutText);
    toolkit::setFont(*no, sansSerif, 18, true);
    no->setToolTip(tr("Number of Games Being Played"));

    auto* flame = place<toolkit::Image>(client(), {4080, 4920, 480, 480});
    flame->setObjectName(QStringLiteral("Flame(4)"));
    flame->setPicture(QStringLiteral(":/pictures/flame.svg"));
    flame->hide();
    Flame.add(4, *flame);

    Image2_9 = place<toolkit::Image>(client(), {0, 3840, 480, 480});
    Image2_9->setObjectName(QStringLiteral("Image2(9)"));
    Image2_9->setPicture(QStringLiteral(":/pictures/extra.svg"));
    Image2_9->hide();
}

void Form1::buildSkillRow() {
    CPUSkill = label(client(), "CPUSkill", tr("CPU skill"), {120, 6120, 735, 375}, yellowBack);
    CPUSkill->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    toolkit::setFont(*CPUSkill, comic, 8.25);

    cpu = place<toolkit::HScrollBar>(client(), {960, 6120, 2895, 255});
    cpu->setObjectName(QStringLiteral("cpu"));
    cpu->setRange(0, 100);
    cpu->setSmallChange(5);
    cpu->setLargeChange(20);
    cpu->setValue(50);
    toolkit::setCustomCursor(*cpu);
    toolkit::nameAfter(*cpu, *CPUSkill);

    skill = label(client(), "skill", QStringLiteral("50"), {3960, 6120, 495, 255}, readoutBack);
    skill->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    toolkit::setForeColor(*skill, readoutText);
    toolkit::setFont(*skill, sansSerif, 9.75, true);
    skill->setToolTip(tr("Opponents Skill"));
}

void Form1::buildButtons() {
    struct Spec {
        toolkit::CommandButton* Form1::*button;
        const char* name;
        const char* caption;
        double height;
        double points;
        bool bold;
        std::uint32_t back;
        const char* tooltip;
        bool shown;
    };
    static constexpr std::array<Spec, 3> specs{{
        {&Form1::entername, "entername", QT_TR_NOOP("Login"), 375, 11.25, true, 0x008080FF,
         QT_TR_NOOP("Click here to login"), true},
        {&Form1::startme, "startme", QT_TR_NOOP("Start"), 390, 14.25, false, 0x00FFC0C0,
         QT_TR_NOOP("Starts the Game"), false},
        {&Form1::Stopme, "Stopme", QT_TR_NOOP("Stop"), 375, 12, false, 0x0080FF80,
         QT_TR_NOOP("Stop's the Game"), false},
    }};
    for (const Spec& s : specs) {
        auto* b =
            place<toolkit::CommandButton>(client(), {480, 6600, 855, s.height}, tr(s.caption));
        b->setObjectName(QString::fromLatin1(s.name));
        toolkit::setFont(*b, comic, s.points, s.bold);
        b->setBackColor(s.back);
        b->setToolTip(tr(s.tooltip));
        b->setVisible(s.shown);
        this->*s.button = b;
    }
}

void Form1::buildReplayBar() {
    Bar = place<ReplayBar>(client(), {120, 6120, ReplayBar::widthTwips, ReplayBar::heightTwips});
    Bar->hide();
    CloseReplay = place<toolkit::CommandButton>(client(), {480, 6600, 855, 375}, tr("Close"));
    CloseReplay->setObjectName(QStringLiteral("CloseReplay"));
    toolkit::setFont(*CloseReplay, comic, 10);
    CloseReplay->setBackColor(0x00FFC0C0);
    CloseReplay->setToolTip(tr("Ends the replay"));
    CloseReplay->hide();
    // Escape ends a replay; shown only while one is watched, Close takes it only then.
    setEscapeButton(CloseReplay);
}

void Form1::buildScoreBox() {
    Label1 = label(client(), "Label1", {}, {1560, 6480, 2655, 975}, scoreBoxBack);
    Label1->lower(); // beneath the portraits of the store

    cheese = label(client(), "cheese", {}, {2160, 6480, 1935, 495}, scoreBoxBack);
    toolkit::setFont(*cheese, comic, 12);
    cheese->setToolTip(tr("Your name is displayed here"));

    Computer = label(client(), "Computer", {}, {2160, 6960, 2055, 495}, scoreBoxBack);
    toolkit::setFont(*Computer, comic, 12);
    Computer->setToolTip(tr("Your Opponent"));

    Combo2 = place<toolkit::ComboBox>(client(), {2160, 6960, 1815, 345},
                                      toolkit::ComboStyle::DropDownList);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setSorted(true);
    for (const characters::CastMember& m : characters::cast)
        Combo2->addEntry(qstr(m.entry));
    Combo2->setCurrentIndex(-1);
    toolkit::setBackColor(*Combo2, scoreBoxBack);
    toolkit::setFont(*Combo2, comic, 8.25);
    Combo2->setToolTip(tr("Select Your opponent"));

    Scorered = label(client(), "Scorered", QStringLiteral("0"), {4200, 6480, 375, 495}, faceColour);
    toolkit::setForeColor(*Scorered, 0x00000080);
    Scorered->setToolTip(tr("Your Score"));
    Scoreblue =
        label(client(), "Scoreblue", QStringLiteral("0"), {4200, 6960, 375, 495}, 0x00E0E0E0);
    toolkit::setForeColor(*Scoreblue, 0x00FF0000);
    Scoreblue->setToolTip(tr("computers Score"));
    for (toolkit::Label* score : {Scorered, Scoreblue}) {
        score->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        toolkit::setFont(*score, sansSerif, 18, true);
    }
}

void Form1::buildOptions() {
    Sound = place<toolkit::CheckBox>(client(), {120, 7200, 255, 255});
    Sound->setObjectName(QStringLiteral("Sound"));
    toolkit::setBackColor(*Sound, 0x0000FFFF);
    Sound2 = label(client(), "Sound2", tr("Options"), {360, 7200, 735, 255}, yellowBack);
    Sound2->setToolTip(tr("Game options"));

    BG = label(client(), "BG", tr("Background Colour"), {120, 7800, 1695, 255}, yellowBack);
    Cpaddle = label(client(), "Cpaddle", tr("Paddle Colour"), {1800, 7800, 1455, 255}, yellowBack);
    CPuck = label(client(), "CPuck", tr("Puck Colour"), {3240, 7800, 1335, 255}, yellowBack);
    cheats = label(client(), "cheats", tr("Cheats"), {120, 8520, 1455, 255}, yellowBack);
    for (toolkit::Label* heading : {BG, Cpaddle, CPuck, cheats}) {
        heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        toolkit::setFont(*heading, arial, 8.25, true);
    }

    auto combo = [this](const char* name, Rect box, auto& table, std::string_view initial,
                        bool sorted, const char* tooltip) {
        auto* c = place<toolkit::ComboBox>(client(), box, toolkit::ComboStyle::DropDownCombo);
        c->setObjectName(QString::fromLatin1(name));
        c->setSorted(sorted);
        for (const auto& row : table)
            c->addEntry(colourName(row.item));
        c->setText(colourName(initial));
        c->lineEdit()->setCursorPosition(0);
        toolkit::setBackColor(*c, scoreBoxBack);
        c->setToolTip(tr(tooltip));
        return c;
    };
    Combo1 = combo("Combo1", {240, 8040, 1335, 315}, colours::background, colours::designBackground,
                   true, QT_TR_NOOP("Background Colour"));
    Combo3 = combo("Combo3", {2040, 8040, 975, 315}, colours::paddle, colours::designPaddle, false,
                   QT_TR_NOOP("Select a Colour for your Paddle"));
    Combo4 = combo("Combo4", {3480, 8040, 975, 315}, colours::puck, colours::designPuck, true,
                   QT_TR_NOOP("Select a Colour for the Puck"));

    Free = place<toolkit::CheckBox>(client(), {240, 8760, 255, 255});
    Free->setObjectName(QStringLiteral("Free"));
    toolkit::setBackColor(*Free, yellowBack);
    Paddle = label(client(), "Paddle", tr("Paddle Free"), {480, 8760, 1215, 255}, yellowBack);
    Paddle->setToolTip(tr("Game options"));

    // The bare boxes and the colour lists are named by the labels beside them.
    toolkit::nameAfter(*Sound, *Sound2);
    toolkit::nameAfter(*Free, *Paddle);
    toolkit::nameAfter(*Combo1, *BG);
    toolkit::nameAfter(*Combo3, *Cpaddle);
    toolkit::nameAfter(*Combo4, *CPuck);
}

void Form1::buildLines() {
    for (const LineSpec& spec : lines) {
        auto* line = new toolkit::Line(client());
        line->setObjectName(QString::fromLatin1(spec.name));
        line->setPoints(spec.line.x1, spec.line.y1, spec.line.x2, spec.line.y2);
    }
}

void Form1::buildFamilies() {
    for (const ClickFamily& f : clickFamilies)
        for (const characters::CastMember& m : characters::cast)
            for (characters::Role role : {characters::Role::Player, characters::Role::Opponent})
                if (const auto* spec = characters::portraitSpec(m.who, role);
                    spec && spec->control.name == f.name)
                    (this->*f.family).add(spec->control.index, portraits.image(m.who, role));

    // Pobbin(13), the decoration of the games column.
    auto* decoration = place<toolkit::Image>(client(), {4080, 1440, 480, 480});
    decoration->setObjectName(QStringLiteral("Pobbin(13)"));
    decoration->setPicture(QStringLiteral(":/pictures/pobbin.svg"));
    Pobbin.add(13, *decoration);

    Flame(4).raise(); // the marker lies over the portrait it covers
}

void Form1::wireHandlers() {
    connect(entername, &toolkit::CommandButton::click, this, &Form1::entername_Click);
    connect(startme, &toolkit::CommandButton::click, this, &Form1::startme_Click);
    connect(Stopme, &toolkit::CommandButton::click, this, &Form1::Stopme_Click);
    connect(Names, &QAction::triggered, this, &Form1::Names_Click);
    connect(Gameset, &QAction::triggered, this, &Form1::Gameset_Click);
    connect(SoundCues, &QAction::toggled, this, &Form1::SoundCues_Click);
    connect(SoundCues, &QAction::triggered, this, &Form1::soundCuesSwitched);
    SoundCues_Click(); // a new main window starts with the cues on
    connect(About, &QAction::triggered, this, &Form1::About_Click);
    connect(Bye, &QAction::triggered, this, &Form1::Bye_Click);
    connect(Records, &QAction::triggered, this, &Form1::Records_Click);
    // The match's followers: the records first, then the window itself.
    recorder.follow(play);
    connect(&play, &match::PlayModel::changed, this, &Form1::showPlay);
    connect(&play, &match::PlayModel::cue, this,
            [](std::string_view path) { PlaySoundFile(path); });
    connect(&play, &match::PlayModel::rebound, this, [] { Beep(); });
    connect(&play, &match::PlayModel::matchEnded, this, &Form1::showResult);
    connect(&play, &match::PlayModel::pausedChanged, this, &Form1::pausedChanged);
    // A match started or played on under the Records window pauses, once the
    // model has told every follower.
    connect(&play, &match::PlayModel::matchStarted, this, &Form1::keepTableInSight,
            Qt::QueuedConnection);
    connect(&play, &match::PlayModel::pausedChanged, this, &Form1::keepTableInSight,
            Qt::QueuedConnection);
    // A window moved is looked at once it stands still: on the way the window
    // manager may report places it never stays at.
    coverWatch_.setSingleShot(true);
    coverWatch_.setInterval(coverSettle);
    connect(&coverWatch_, &QTimer::timeout, this, &Form1::keepTableInSight);
    connect(this, &toolkit::Form::placeChanged, &coverWatch_, qOverload<>(&QTimer::start));
    connect(&play, &match::PlayModel::opponentChosen, this, [this](characters::Character who) {
        characters::showOpponent(portraits, who);
        emit opponentChosen(who);
    });
    connect(this, &Form1::loginAccepted, this, [this] {
        if (RecordsWindow* records = recordsWindow.get())
            records->followLogin();
    });
    connect(Pause, &QAction::toggled, this, &Form1::Pause_Click);
    connect(Picture1, &toolkit::PictureBox::click, this, &Form1::Picture1_Click);
    connect(Combo2, &toolkit::ComboBox::click, this, &Form1::Combo2_Click);
    connect(Combo1, &toolkit::ComboBox::click, this, &Form1::Combo1_Click);
    connect(Combo3, &toolkit::ComboBox::click, this, &Form1::Combo3_Click);
    connect(Combo4, &toolkit::ComboBox::click, this, &Form1::Combo4_Click);
    connect(Sound, &toolkit::CheckBox::click, this, &Form1::Sound_Click);
    connect(Sound2, &toolkit::Label::click, this, &Form1::Sound2_Click);
    connect(Free, &toolkit::CheckBox::click, this, &Form1::Free_Click);
    connect(Paddle, &toolkit::Label::click, this, &Form1::Paddle_Click);
    connect(cpu, &toolkit::HScrollBar::change, this, &Form1::cpu_Change);
    connect(List1, &toolkit::ListBox::click, this, &Form1::List1_Click);
    connect(Picture1, &toolkit::PictureBox::mouseMove, this, &Form1::Picture1_MouseMove);
    // The direction keys steer in play from the window, the table and the
    // controls where they would only move the focus (paddleinputs.h).
    for (QWidget* control :
         std::initializer_list<QWidget*>{this, Picture1, entername, startme, Stopme, Sound, Free})
        loop.inputs.watchKeys(*control);
    connect(&loop.inputs, &PaddleInputs::padPressed, this, &Form1::Gamepad_Press,
            Qt::QueuedConnection);
    wireReplays();
    Pobbin.onClick([this](int index) { Pobbin_Click(index); });
    Wilfo.onClick([this](int index) { Wilfo_Click(index); });
    Grumbolt.onClick([this](int index) { Grumbolt_Click(index); });
}

std::array<toolkit::Label*, 8> Form1::themedLabels() const {
    return {CPUSkill, Games, Sound2, BG, cheats, Paddle, Cpaddle, CPuck};
}

// ---- the window's life

void Form1::onLoad() {
    List1->setText(QStringLiteral("3"));
    cpu->setEnabled(false);
    setOuterSizeTwips(windowWidth, closedHeight);
    // Help, the table, the Login button, Computer and the flame as the model starts them.
    showPlay();
    toolkit::moveTo(portraits.image(characters::Character::Pobbin, characters::Role::Opponent),
                    characters::mainOpponentRow.left, characters::mainOpponentRow.top,
                    toolkit::centimetres);
}

void Form1::onActivate() {
    showPlay();
    if (play.watching())
        return; // the score box names the replay's opponent, not a choice
    // Selects the opponent already named by its caption; an unchanged
    // selection, or a caption that is no entry (Grandpa's), runs no opponent choice.
    Combo2->setText(qstr(characters::member(play.opponent()).caption));
}

void Form1::onUnload() {
    play.leave();
    login.unload();
    aboutBox.unload();
    win.unload();
    lose.unload();
    recordsWindow.unload();
}

void Form1::changeEvent(QEvent* event) {
    toolkit::Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        pauseMatch();
}

// ---- showing the match

void Form1::showPlay() {
    const match::Shown& shown = play.shown();
    Picture1->setEnabled(shown.table);
    List1->setEnabled(shown.lengthList);
    Names->setEnabled(shown.loginMenu);
    Names->setChecked(shown.loginUnderWay);
    Help->setEnabled(shown.help);
    Computer->setText(qstr(characters::member(play.opponent()).caption));
    Computer->setVisible(shown.opponentNamed);
    Combo2->setVisible(!shown.opponentNamed);
    no->setText(QString::number(play.games()));
    const match::Score score = play.scoreNow();
    Scorered->setText(QString::number(score.player));
    Scoreblue->setText(QString::number(score.computer));
    showButtons(shown);
    Combo2->setEnabled(shown.opponentListEnabled);
    if (shown.flame) {
        const characters::Place row = *shown.flame == characters::Role::Player
                                          ? characters::mainPlayerRow
                                          : characters::mainOpponentRow;
        toolkit::moveTo(Flame(4), row.left, row.top, toolkit::centimetres);
        Flame(4).show();
    } else {
        Flame(4).hide();
    }
    {
        const QSignalBlocker quiet(Pause);
        Pause->setEnabled(shown.pausable);
        Pause->setChecked(play.isPaused());
    }
    // A replay shows who played it.
    cheese->setText(shown.watching ? qstr(play.watchedHeader().nickname) : play.nickname());
    if (play.pick() != pickShown_) {
        pickShown_ = play.pick();
        if (pickShown_)
            characters::showPlayer(portraits, *pickShown_);
    }
    cpu->setValue(play.computerSkill());
    skill->setText(QString::number(play.computerSkill()));
    showWatching(shown);
}

// Login, Start and Stop share one place. A button shown before another is
// hidden, and hidden before another is shown, in the order the flow's
// handlers have always changed them. The focus keeps to the place: on it
// before, it is on the button shown after (Stop after Start, Start after
// Stop), so the next Space does what the player expects.
void Form1::showButtons(const match::Shown& shown) {
    QWidget* const before = focusWidget();
    const bool onPlace = before == entername || before == startme || before == Stopme;
    if (shown.start)
        startme->show();
    if (!shown.stop)
        Stopme->hide();
    if (!shown.login)
        entername->hide();
    if (!shown.start)
        startme->hide();
    if (shown.stop)
        Stopme->show();
    if (shown.login)
        entername->show();
    startme->setEnabled(shown.startEnabled);

    QWidget* const place = shown.stop ? Stopme : shown.start ? startme : entername;
    if (onPlace) {
        parked_ = !place->isEnabled(); // Start greyed while a result window is open
        if (parked_)
            parkedAt_ = focusWidget();
        else if (focusWidget() != place)
            place->setFocus(Qt::OtherFocusReason);
    } else if (parked_ && place->isEnabled()) {
        parked_ = false;
        if (focusWidget() == parkedAt_)
            place->setFocus(Qt::OtherFocusReason);
    }
}

// A match won or lost: its result window, whose Load tells the model the match is over.
void Form1::showResult(const match::Result& result) {
    ResultWindow& window = result.outcome == match::Outcome::Won
                               ? static_cast<ResultWindow&>(win.show(play, result))
                               : lose.show(play, result);
    connect(&window, &ResultWindow::watchAgainPressed, this, &Form1::watchAgain,
            Qt::QueuedConnection);
}

// ---- match flow

void Form1::openLoginDialog() {
    emit loginOpening();
    frmLogin& dialog = login.show(play);
    connect(&dialog, &frmLogin::accepted, this, &Form1::loginAccepted, Qt::UniqueConnection);
}

void Form1::entername_Click() {
    play.openLogin();
    openLoginDialog();
}

void Form1::Names_Click() {
    Gameset->setChecked(false);
    play.loginAs();
    openLoginDialog();
}

void Form1::startme_Click() {
    play.start();
    toolkit::setCrosshairCursor(*Picture1);
    loop.placed();
}

void Form1::Stopme_Click() {
    play.stop();
    cpu->setEnabled(true);
}

void Form1::About_Click() {
    aboutBox.show(play);
}

void Form1::Bye_Click() {
    unload();
}

void Form1::quitAsByExit() {
    // Under an open Export dialog or Forget question, unloading now would
    // delete the dialog under its own loop: it is cancelled first.
    toolkit::whenNoModalLoop(*this, [this] { Bye_Click(); });
}

void Form1::keepMatchAtAbruptEnd() {
    recorder.keepAtAbruptEnd(play.resultNow(match::Outcome::Stopped));
}

void Form1::Records_Click() {
    // Beside the game, which keeps the activation: a match may go on, unless
    // the screen leaves no room beside the table. Asked for again, the open
    // window comes to the front with the activation, so the keyboard reaches
    // it; an open dialog keeps the activation.
    if (recordsWindow.isLoaded() && !toolkit::Form::openKeeper()) {
        recordsWindow.show(recorder, [this] { return nickname(); });
        keepTableInSight();
        return;
    }
    RecordsWindow& records = recordsWindow.showInactive(recorder, [this] { return nickname(); });
    connect(&records, &toolkit::Form::placeChanged, &coverWatch_, qOverload<>(&QTimer::start),
            Qt::UniqueConnection);
    connect(&records, &RecordsWindow::watchRequested, this, &Form1::watchReplay,
            Qt::UniqueConnection);
    // Closed, it covers nothing: the card says P and a click again.
    connect(&records, &toolkit::Form::leaving, this, &Form1::keepTableInSight,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    keepTableInSight();
}

// ---- opponent choice

void Form1::Combo2_Click() {
    if (const auto choice = characters::findEntry(Combo2->text().toStdString()))
        play.chooseOpponent(*choice);
}

// ---- options panel

void Form1::setPanel(bool open) {
    sizePanel(open);
    Gameset->setChecked(open);
    cpu->setEnabled(open);
}

// The window's size for the panel open or closed, with the panel below the
// score box or, where the screen is too short for that, beside the column.
void Form1::sizePanel(bool open) {
    const bool beside = open && !panelFitsBelow();
    layPanel(beside);
    if (beside)
        setOuterSizeTwips(windowWidth + panelWidth, closedHeight);
    else
        setOuterSizeTwips(windowWidth, open ? openHeight : closedHeight);
}

bool Form1::panelOpen() const {
    return outerHeightTwips() != closedHeight || outerWidthTwips() != windowWidth;
}

bool Form1::panelFitsBelow() const {
    const QRect room = toolkit::placement::room(*this);
    const QSize needed = size::neededPixels(size::current(), {windowWidth, openHeight},
                                            toolkit::placement::frameOf(*this));
    return room.isEmpty() || needed.height() <= room.height();
}

void Form1::layPanel(bool beside) {
    if (beside == panelBeside_)
        return;
    panelBeside_ = beside;
    const double dx = beside ? besideDx : -besideDx;
    const double dy = beside ? besideDy : -besideDy;
    for (QWidget* control : std::initializer_list<QWidget*>{BG, Cpaddle, CPuck, Combo1, Combo3,
                                                            Combo4, cheats, Free, Paddle})
        toolkit::moveTo(*control, toolkit::left(*control) + dx, toolkit::top(*control) + dy);
    if (auto* line = client()->findChild<toolkit::Line*>(QStringLiteral("Line12")))
        line->setPoints(line->x1() + dx, line->y1() + dy, line->x2() + dx, line->y2() + dy);
}

void Form1::Sound_Click() {
    setPanel(Sound->value() == 1);
}

void Form1::Sound2_Click() {
    Sound->setValue(Sound->value() == 0 ? 1 : 0);
}

void Form1::Gameset_Click() {
    Gameset->setChecked(true);
    // Opens only from the closed size; from any other it closes.
    if (!panelOpen()) {
        sizePanel(true);
        Sound->setValue(1);
    } else {
        sizePanel(false);
        Gameset->setChecked(false);
        Sound->setValue(0);
    }
}

void Form1::SoundCues_Click() {
    setCuesOn(SoundCues->isChecked());
}

void Form1::cpu_Change() {
    play.setSkill(cpu->value());
}

void Form1::List1_Click() {
    const int row = List1->chosenRow();
    if (row < 0)
        return;
    const int games = matchLengths[static_cast<std::size_t>(row)];
    play.setGames(games);
    emit gamesChosen(games);
}

void Form1::Free_Click() {
    PlaySoundFile(cues::noOneHas);
    play.setPaddleFree(Free->value() == 1);
}

void Form1::Paddle_Click() {
    if (!Free->isEnabled())
        return; // a replay is watched
    if (play.isPaddleFree()) {
        Free->setValue(0);
    } else {
        Free->setValue(1);
        PlaySoundFile(cues::noOneHas);
    }
}

void Form1::Combo1_Click() {
    const auto row = findShownColour(colours::background, Combo1->text());
    if (!row)
        return;
    setBackColor(row->back);
    for (toolkit::Label* l : themedLabels()) {
        toolkit::setBackColor(*l, row->back);
        toolkit::setForeColor(*l, row->text);
    }
    toolkit::setBackColor(*Sound, row->back);
    toolkit::setBackColor(*Free, row->back);
    emit colourChosen(colours::ColourList::Background, row->item);
}

void Form1::Combo3_Click() {
    if (const auto row = findShownColour(colours::paddle, Combo3->text())) {
        Picture1->setPaddle1Color(row->colour);
        emit colourChosen(colours::ColourList::Paddle, row->item);
    }
}

void Form1::Combo4_Click() {
    if (const auto row = findShownColour(colours::puck, Combo4->text())) {
        Picture1->setPuckColor(row->colour);
        emit colourChosen(colours::ColourList::Puck, row->item);
    }
}

// ---- portraits and the table

void Form1::Pobbin_Click(int) {
    playFamilyCue("Pobbin");
}
void Form1::Wilfo_Click(int) {
    playFamilyCue("Wilfo");
}
void Form1::Grumbolt_Click(int) {
    playFamilyCue("Grumbolt");
}

void Form1::Picture1_MouseMove(double x, double y) {
    // A paused paddle stays where it stood.
    if (!play.shown().table || play.isPaused())
        return;
    engine.movePlayerPaddle(static_cast<float>(x), static_cast<float>(y));
    loop.paddleMoved();
}

void Form1::Timer1_Timer() {
    loop.tick();
}

// ---- pause

void Form1::Pause_Click() {
    if (Pause->isChecked())
        play.pause();
    else
        resumeMatch();
    showPlay(); // a refused pause unchecks the item again
}

void Form1::pausedChanged(bool paused) {
    if (!paused)
        loop.pointerToPaddle();
}

void Form1::Picture1_Click() {
    resumeMatch();
}

void Form1::Gamepad_Press(input::PadButton button) {
    // Not under a dialog, nor while another program has the keyboard.
    if (!isActiveWindow())
        return;
    const match::Shown& shown = play.shown();
    if (shown.watching) {
        if (button == input::PadButton::Start)
            play.playWatch(!play.watchPlaying());
        else
            CloseReplay_Click();
        return;
    }
    switch (button) {
    case input::PadButton::Start:
        if (shown.pausable)
            Pause->trigger();
        else if (shown.start && shown.startEnabled)
            startme_Click();
        break;
    case input::PadButton::Back:
        if (shown.stop)
            Stopme_Click();
        break;
    }
}

void Form1::pauseMatch() {
    if (play.watching())
        play.playWatch(false); // a replay holds too
    else
        play.pause();
}

void Form1::resumeMatch() {
    if (!recordsCoverTable())
        play.resume();
}

bool Form1::recordsCoverTable() const {
    const RecordsWindow* records = recordsWindow.get();
    if (!records || !records->isVisible() || toolkit::placement::byWindowSystem())
        return false;
    const QRect table(Picture1->mapToGlobal(QPoint(0, 0)), Picture1->size());
    return toolkit::placement::outerRect(*records).intersects(table);
}

// The pause's card says how to play on: while Records covers the table,
// P and a click do not.
void Form1::keepTableInSight() {
    const bool covered = recordsCoverTable();
    Picture1->setPauseHint(covered ? TableView::PauseHint::RecordsCover
                                   : TableView::PauseHint::PlayOn);
    if (covered)
        play.pause();
}

bool Form1::isPaused() const {
    return play.isPaused();
}

} // namespace puckrush
