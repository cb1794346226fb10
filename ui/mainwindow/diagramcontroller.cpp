/*
 * Holds the state behind the main window and turns each command into calls on the diagram, the
 * explorer's editor and the language state. The speed is kept here and pushed into the diagram,
 * while topic and tilt are read back from the diagram's scene. Explorer edits reach the editor
 * first and ShowEdited then copies them to the diagram; saving, the unsaved check and figures read
 * that copy. Redraw and Step do nothing until LayOut has started the diagram.
 */
#include "ui/mainwindow/diagramcontroller.h"

#include "qtseam/images.h"
#include "qtseam/strings.h"
#include "ui/common/translation.h"

#include "output/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// Read in the constructor and written in SetExactAngle; a changed key would lose the choice
// remembered from earlier runs.
const QString kExactAngleKey = QStringLiteral("diagram/exactAngle");

} // namespace

DiagramController::DiagramController(WindowEnvironment environment) : environment_(std::move(environment))
{
    // Set on the diagram directly, since SetExactAngle would write the value just read back to the
    // settings. With nothing stored yet the tilt is not exact.
    diagram_.SetExactAngle(QSettings().value(kExactAngleKey, false).toBool());
}

void DiagramController::LayOut(orv::Size logical, bool recording)
{
    // Copied before Start and set again after it, as is the speed from speed_, so neither depends
    // on what Start leaves in the scene.
    const orv::Topic topic = diagram_.Scene().topic;
    diagram_.SetRecording(recording);
    diagram_.Start(logical);
    diagram_.SetTopic(topic);
    diagram_.SetSpeed(speed_);
}

void DiagramController::SetTopic(orv::Topic topic) { diagram_.SetTopic(topic); }

void DiagramController::SetSpeed(int percent)
{
    // Kept beside the diagram's own value because LayOut, the figures and the written explorations
    // take the speed from here. The range is not checked at this point.
    speed_ = percent;
    diagram_.SetSpeed(percent);
}

void DiagramController::SetExactAngle(bool exact)
{
    // An unchanged choice returns early, which spares a write to the settings.
    if (diagram_.Scene().exactAngle == exact)
        return;
    diagram_.SetExactAngle(exact);
    QSettings().setValue(kExactAngleKey, exact);
}

// False also when the diagram has not been started, so it does not always mean that a topic
// without animation was drawn.
bool DiagramController::Redraw() { return diagram_.Started() && diagram_.Redraw(Texts()); }

bool DiagramController::Step() { return diagram_.Started() && diagram_.Step(); }

QImage DiagramController::StartLanguage()
{
    const QImage flag = orv::FlagIcon(
        orv::SelectStartupLanguage(lang_, environment_.localeId, orv::qt::NativePaths(environment_.dataDirs)));
    // Must follow SelectStartupLanguage: it reads the language index to find the help file.
    LanguageChanged();
    return flag;
}

void DiagramController::ChooseLanguage(int slot)
{
    // The loaded slot counts only once a language file is listed. A refused slot leaves the index
    // alone, and the refresh below then simply repeats the current language. The range test also
    // keeps the narrowing cast from wrapping.
    if (slot >= 0 && slot < orv::kSlots && (slot != orv::slot::Loaded || lang_.extraLangListed))
        lang_.langIndex = static_cast<std::uint8_t>(slot);
    LanguageChanged();
}

// The help file of the language, and the program's own words in it.
void DiagramController::LanguageChanged()
{
    helpFile_ = orv::qt::ToQString(orv::HelpFileName(lang_.tables.Ui(orv::row::HelpBase, lang_.langIndex)));
    orv::UseTranslation(lang_);
}

DiagramController::FileLoad DiagramController::LoadLanguageFile(const QString& path)
{
    // Refused is the starting value and stands for a file that opened but was not accepted. The
    // help file name does not change here; that waits for LanguageChanged, by way of
    // ChooseLanguage.
    FileLoad load{FileLoad::Outcome::Refused, false, {}};
    // The chosen path is used whole: cutting it could name another file.
    lang_.langFilePath = orv::qt::ToU16(path);
    if (!orv::HasLanguageExtension(lang_.langFilePath)) {
        load.outcome = FileLoad::Outcome::NotALanguageFile;
        return load;
    }
    const orv::LangFileResult result = orv::LoadLanguageFile(lang_, orv::qt::NativePath(path));
    if (result.status == orv::LangFileStatus::CannotOpen) {
        load.outcome = FileLoad::Outcome::CannotOpen;
        return load;
    }
    if (result.Accepted()) {
        load.outcome = FileLoad::Outcome::Accepted;
        load.addedListItem = result.addedListItem;
        // The flag comes from the same file, and is read only after its language was accepted.
        load.flag = orv::FlagIcon(orv::LoadFlagPicture(orv::qt::NativePath(path)));
    }
    return load;
}

// The first of the data folders that holds language files (installed, or
// beside the program in a build tree).
QString DiagramController::LanguageFolder() const
{
    for (const QString& dir : environment_.dataDirs)
        if (!QDir(dir).entryList({QStringLiteral("*.lng")}, QDir::Files).isEmpty())
            return QDir(dir).absolutePath();
    return QDir::currentPath();
}

QString DiagramController::Ui(int row) const { return orv::qt::ToQString(lang_.tables.Ui(row, lang_.langIndex)); }

QString DiagramController::TopicTitle() const
{
    // The explorer's title comes from the program's own words, not the language tables. IsListed
    // guards the index into kTopicRows; a topic outside the list gets the fixed title.
    const orv::Topic topic = diagram_.Scene().topic;
    if (topic == orv::Topic::Explorer)
        return orv::W(orv::Word::Explorer);
    return orv::IsListed(topic) ? Ui(orv::kTopicRows[orv::IndexOf(topic)]) : QStringLiteral("Orvanta");
}

namespace {

struct Numbers {
    QString beta, gamma, tilt;
};

Numbers NumbersOf(const orv::SceneState& scene, const orv::LanguageState& lang)
{
    const QLocale locale = orv::LanguageLocale(lang);
    const orv::Motion& motion = scene.motion;
    Numbers n;
    // Fixed decimals with the language's separators: 0.3 reads 0.30 and 1.0483 reads 1.048 where
    // the separator is a point.
    n.beta = locale.toString(static_cast<double>(motion.Beta()), 'f', 2);
    n.gamma = locale.toString(static_cast<double>(orv::Raw(motion.Gamma())), 'f', 3);
    // The explorer draws by its own diagram type, whatever the exact angle.
    if (scene.topic == orv::Topic::Explorer) {
        n.tilt = scene.exploration.type == orv::DiagramType::Brehme ? orv::W(orv::Word::ExactTilt)
                                                                     : orv::W(orv::Word::DefaultTilt);
        return n;
    }
    // With the exact angle off the rule is not consulted; with it on, Sine gives the exact wording
    // and any other rule the Galilean one.
    n.tilt = !scene.exactAngle                    ? orv::W(orv::Word::DefaultTilt)
             : scene.Rule() == orv::TiltRule::Sine ? orv::W(orv::Word::ExactTilt)
                                                   : orv::W(orv::Word::GalileanTilt);
    return n;
}

} // namespace

QString DiagramController::NumbersText() const
{
    const Numbers n = NumbersOf(diagram_.Scene(), lang_);
    return QStringLiteral("\u03b2 = %1   \u03b3 = %2   %3").arg(n.beta, n.gamma, n.tilt);
}

QString DiagramController::Description() const
{
    if (Exploring()) {
        // The events and the relations of the selected pair, as the panel says them.
        QStringList lines;
        for (const std::u16string& line : diagram_.Panel().lines)
            lines << orv::qt::ToQString(line);
        const Numbers n = NumbersOf(diagram_.Scene(), lang_);
        // Each arg fills the lowest-numbered markers left, so a translation must number them in
        // this order: title, speed, beta, gamma, tilt.
        return orv::W(orv::Word::DiagramDescription).arg(TopicTitle()).arg(speed_).arg(n.beta, n.gamma, n.tilt) +
               QLatin1Char(' ') + lines.join(QStringLiteral("; ")) + QLatin1Char('.');
    }
    const Numbers n = NumbersOf(diagram_.Scene(), lang_);
    QStringList relations;
    // Empty captions are skipped, and with none left the relations sentence is dropped altogether.
    for (const auto& caption : diagram_.Panel().label)
        if (!caption.text.empty())
            relations << orv::qt::ToQString(orv::LabelCaption(caption.text));
    QString description =
        orv::W(orv::Word::DiagramDescription).arg(TopicTitle()).arg(speed_).arg(n.beta, n.gamma, n.tilt);
    if (!relations.isEmpty())
        description += QLatin1Char(' ') + orv::W(orv::Word::RelationsDescription).arg(relations.join(QStringLiteral("; ")));
    return description;
}

orv::Figure DiagramController::CurrentFigure() const { return FigureFor(orv::ToQSize(diagram_.Client())); }

orv::Figure DiagramController::FigureFor(QSize client) const
{
    // Everything is copied into a separate source, so laying out another size leaves the window's
    // diagram as it is. After 5 frames of the postulates, the frame asked for is 4.
    orv::FigureSource source;
    source.client = client;
    source.topic = diagram_.Scene().topic;
    source.speed = speed_;
    source.texts = Texts();
    source.exactAngle = diagram_.Scene().exactAngle;
    source.exploration = diagram_.GetExploration();
    // The postulates show the frame last drawn, or the bare axes before the first.
    if (source.topic == orv::Topic::Postulates && diagram_.Scene().frameCount > 0)
        source.frame = diagram_.Scene().frameCount - 1;
    return orv::MakeFigure(source);
}

orv::ExplorerView DiagramController::ExplorerPicture() const
{
    return orv::ExplorerView(diagram_.Client(), editor_.Current().type, diagram_.Scene().motion);
}

void DiagramController::ShowEdited()
{
    diagram_.SetExploration(editor_.Current());
    diagram_.SetExplorerDragging(editor_.Dragging());
}

QString DiagramController::OpenExploration(const QString& path)
{
    const QFileInfo info(path);
    QString why;
    // Failures travel in two ways: `why` holds finished words, `read` an error code put into words
    // further down. The file is parsed into locals, so a refusal returns before the editor, topic
    // or speed is touched.
    orv::ExplorationRead read;
    QByteArray bytes;
    if (!info.exists() || !info.isFile()) {
        why = orv::W(orv::Word::ExplorationNotAFile);
    } else if (info.size() > static_cast<qint64>(orv::kMaxExplorationBytes)) {
        // Whole division rounds down: 2047 bytes would read 1 kB.
        read = {orv::ExplorationError::TooLarge, std::to_string(info.size() / 1024) + " kB"};
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            why = file.errorString();
        else
            bytes = file.read(static_cast<qint64>(orv::kMaxExplorationBytes) + 1);
    }
    orv::Exploration opened;
    // Starts at the current speed, which therefore stays if the reader sets none.
    int speed = speed_;
    if (why.isEmpty() && read.Ok())
        read = orv::ReadExploration(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), opened,
                                    speed);
    if (why.isEmpty() && !read.Ok()) {
        const QString detail = QString::fromStdString(read.detail);
        switch (read.error) {
        case orv::ExplorationError::NotAnExploration: why = orv::W(orv::Word::NotAnExploration); break;
        case orv::ExplorationError::NewerVersion: why = orv::W(orv::Word::NewerExploration).arg(detail); break;
        case orv::ExplorationError::TooLarge: why = orv::W(orv::Word::ExplorationTooLarge).arg(detail); break;
        default: why = orv::W(orv::Word::BadExploration).arg(detail); break;
        }
    }
    if (!why.isEmpty())
        return orv::W(orv::Word::ExplorationRefused).arg(QDir::toNativeSeparators(path), why);
    // The temporary from Edit() ends with this statement and hands the new exploration to the
    // diagram before the topic switches to it.
    Edit()->Replace(opened, true);
    saved_ = opened.events;
    diagram_.SetTopic(orv::Topic::Explorer);
    SetSpeed(speed);
    return {};
}

QString DiagramController::SaveExploration(const QString& path)
{
    const std::string text = orv::WriteExploration(diagram_.GetExploration(), speed_);
    const QString failure = orv::WriteFileWhole(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // A failed write leaves saved_ alone, so unsaved events still count as unsaved.
    if (failure.isEmpty())
        saved_ = diagram_.GetExploration().events;
    return failure;
}

// Compares events only: a change of speed or diagram type alone does not count.
bool DiagramController::Unsaved() const { return diagram_.GetExploration().events != saved_; }

QString DiagramController::KeepExploration(bool keep)
{
    const QString& path = environment_.keptExploration;
    if (path.isEmpty())
        return {};
    if (!keep || diagram_.GetExploration().events.empty()) {
        QFile::remove(path);
        return {};
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // saved_ is not updated, because keeping a copy for the next start is not a save by the user.
    const std::string text = orv::WriteExploration(diagram_.GetExploration(), speed_);
    return orv::WriteFileWhole(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

int DiagramController::KeptEvents() const
{
    const QString& path = environment_.keptExploration;
    if (path.isEmpty() || !QFileInfo(path).isFile() || QFileInfo(path).size() > qint64(orv::kMaxExplorationBytes))
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    orv::Exploration kept;
    int speed = 0;
    // Parsed in full into locals just to count; the speed read is dropped and the current
    // exploration stays untouched.
    if (!orv::ReadExploration(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), kept, speed).Ok())
        return 0;
    return static_cast<int>(kept.events.size());
}

// Takes the same checks as any file, and the kept events become the saved ones, so Unsaved() is
// false right after.
QString DiagramController::OpenKeptExploration() { return OpenExploration(environment_.keptExploration); }
