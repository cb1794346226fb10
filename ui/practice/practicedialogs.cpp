/*
 * Asks for a practice set, a worksheet file or a printer, and reports failures, each in a modal
 * dialog. AskForPracticeSet builds a proposal from a random seed and the stored settings and
 * passes it to PracticeDialogs, whose set dialog turns it into check boxes and back. In the set
 * and its check boxes, an empty list of topics or kinds stands for all of them. The caller's set
 * and the stored settings change only once the dialog is accepted.
 */
#include "ui/practice/practicedialogs.h"

#include "core/topic.h"
#include "qtseam/strings.h"
#include "ui/common/translation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Renaming one of these keys loses what users have stored under it.
const QString kCountKey = QStringLiteral("practice/count");
const QString kTopicsKey = QStringLiteral("practice/topics");
const QString kKindsKey = QStringLiteral("practice/kinds");


QString TopicName(const orv::Texts& texts, int topic)
{
    if (topic == orv::IndexOf(orv::Topic::Explorer))
        return orv::W(orv::Word::Explorer);
    return orv::qt::ToQString(texts(orv::kTopicRows[static_cast<std::size_t>(topic)])).trimmed();
}

} // namespace

bool PracticeDialogs::AskPracticeSet(QWidget* parent, const orv::Texts& texts, orv::PracticeSet& set)
{
    PracticeSetDialog dialog(parent, texts);
    dialog.SetSet(set);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    set = dialog.Set();
    return true;
}

QString PracticeDialogs::AskWorksheetFile(QWidget* parent, const QString& proposed)
{
    // The text of the window's save button serves as the title, without its dots.
    QFileDialog dialog(parent, orv::W(orv::Word::SaveWorksheet).remove(QStringLiteral("...")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(orv::W(orv::Word::PdfFilter));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed);
    // An empty result covers both a cancelled dialog and one that names no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool PracticeDialogs::AskHowToPrintWorksheet(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PracticeDialogs::TellFailure(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    // Plain text, so that a path or a system message with < or & in it is shown as it is.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Builds the boxes first and fills them last. Update uses refusal_ and buttons_, which are made
// after the check boxes are connected, so no box may be toggled before the final SetSet.
PracticeSetDialog::PracticeSetDialog(QWidget* parent, const orv::Texts& texts) : QDialog(parent)
{
    setObjectName(QStringLiteral("practiceSetDialog"));
    setWindowTitle(orv::W(orv::Word::PracticeSetTitle));
    auto* layout = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    seed_ = new QSpinBox(this);
    seed_->setObjectName(QStringLiteral("seed"));
    seed_->setRange(0, 999999999);
    seed_->setAccessibleDescription(orv::W(orv::Word::PracticeSeedHint));
    form->addRow(orv::W(orv::Word::PracticeSeed), seed_);
    count_ = new QSpinBox(this);
    count_->setObjectName(QStringLiteral("count"));
    count_->setRange(1, orv::kMaxPracticeCount);
    form->addRow(orv::W(orv::Word::PracticeCount), count_);
    layout->addLayout(form);
    auto* hint = new QLabel(orv::W(orv::Word::PracticeSeedHint), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* topics = new QGroupBox(orv::W(orv::Word::PracticeTopics), this);
    auto* topicGrid = new QGridLayout(topics);
    // Only the topics practice asks about.
    for (int t = 0; t < orv::kListedTopicCount; ++t)
        if (orv::PracticeAsks(t))
            topicIndexes_.append(t);
    // Rounded up, to fill two columns from the top down: six topics give (6 + 1) / 2 = 3 rows, and
    // the fifth box (i = 4) lands in row 1 of column 1. Without topics rows is 0, but then the
    // loop that divides by it does not run.
    const int rows = (static_cast<int>(topicIndexes_.size()) + 1) / 2;
    for (int i = 0; i < topicIndexes_.size(); ++i) {
        const int t = topicIndexes_[i];
        auto* box = new QCheckBox(TopicName(texts, t), topics);
        box->setObjectName(QStringLiteral("topic%1").arg(t));
        topicGrid->addWidget(box, i % rows, i / rows);
        connect(box, &QCheckBox::toggled, this, &PracticeSetDialog::Update);
        topics_.append(box);
    }
    layout->addWidget(topics);

    auto* kinds = new QGroupBox(orv::W(orv::Word::PracticeKinds), this);
    auto* kindList = new QVBoxLayout(kinds);
    for (int k = 0; k < orv::kQuestionKindCount; ++k) {
        const auto kind = static_cast<orv::QuestionKind>(k);
        auto* box = new QCheckBox(orv::W(orv::QuestionKindWord(kind)), kinds);
        box->setObjectName(QStringLiteral("kind_%1").arg(QLatin1String(orv::QuestionKindName(kind))));
        kindList->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &PracticeSetDialog::Update);
        kinds_.append(box);
    }
    layout->addWidget(kinds);

    refusal_ = new QLabel(orv::W(orv::Word::NoPracticeQuestions), this);
    refusal_->setObjectName(QStringLiteral("refusal"));
    refusal_->setWordWrap(true);
    layout->addWidget(refusal_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(orv::W(orv::Word::Ok));
    // The choice is tested again when OK arrives, so accepting does not rest on the button's state
    // alone.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (Acceptable())
            accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    SetSet(orv::PracticeSet{});
}

void PracticeSetDialog::SetSet(const orv::PracticeSet& set)
{
    // Capped while still unsigned: a seed of 4000000000 would not fit an int, and becomes
    // 999999999.
    seed_->setValue(static_cast<int>(std::min<std::uint32_t>(set.seed, 999999999)));
    count_->setValue(set.count);
    for (int i = 0; i < topics_.size(); ++i)
        topics_[i]->setChecked(set.topics.empty() || std::find(set.topics.begin(), set.topics.end(),
                                                               topicIndexes_[i]) != set.topics.end());
    for (int k = 0; k < kinds_.size(); ++k)
        kinds_[k]->setChecked(set.kinds.empty() || std::find(set.kinds.begin(), set.kinds.end(),
                                                             static_cast<orv::QuestionKind>(k)) != set.kinds.end());
    // toggled fires only for boxes that change, so a set that already matches the boxes still
    // needs this call.
    Update();
}

orv::PracticeSet PracticeSetDialog::Set() const
{
    orv::PracticeSet set;
    set.seed = static_cast<std::uint32_t>(seed_->value());
    set.count = count_->value();
    for (int i = 0; i < topics_.size(); ++i)
        if (topics_[i]->isChecked())
            set.topics.push_back(topicIndexes_[i]);
    for (int k = 0; k < kinds_.size(); ++k)
        if (kinds_[k]->isChecked())
            set.kinds.push_back(static_cast<orv::QuestionKind>(k));
    // All of them is what no list means.
    if (set.topics.size() == static_cast<std::size_t>(topics_.size()))
        set.topics.clear();
    if (set.kinds.size() == static_cast<std::size_t>(kinds_.size()))
        set.kinds.clear();
    return set;
}

bool PracticeSetDialog::Acceptable() const
{
    // With no box checked Set() would also return an empty list, which means all of them; that
    // case has to be ruled out before Set() is asked.
    const auto checked = [](const QCheckBox* b) { return b->isChecked(); };
    if (std::none_of(topics_.begin(), topics_.end(), checked) || std::none_of(kinds_.begin(), kinds_.end(), checked))
        return false;
    // One question is enough to show that the checked topics and kinds go together, so the full
    // count is not generated at each toggle.
    orv::PracticeSet probe = Set();
    probe.count = 1;
    return !orv::MakePractice(probe).empty();
}

void PracticeSetDialog::Update()
{
    const bool ok = Acceptable();
    refusal_->setVisible(!ok);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

bool AskForPracticeSet(QWidget* parent, PracticeDialogs& dialogs, const orv::Texts& texts, orv::PracticeSet& set)
{
    QSettings settings;
    orv::PracticeSet proposal;
    // Six digits: easy to write on the board.
    proposal.seed = QRandomGenerator::global()->bounded(100000u, 1000000u);
    // Stored values may be out of range or unreadable: text that is no number reads as 0 and
    // becomes 1, and a list that fails to parse is emptied and so means all.
    proposal.count = std::clamp(settings.value(kCountKey, 10).toInt(), 1, orv::kMaxPracticeCount);
    if (!orv::ParseTopicList(settings.value(kTopicsKey).toString().toStdString(), proposal.topics))
        proposal.topics.clear();
    if (!orv::ParseKindList(settings.value(kKindsKey).toString().toStdString(), proposal.kinds))
        proposal.kinds.clear();
    if (!dialogs.AskPracticeSet(parent, texts, proposal))
        return false;
    // The lists are stored as comma-separated numbers and names, to be read back by the parsers
    // above; when everything is chosen the real dialog returns empty lists, and the stored text is
    // empty.
    QStringList topics, kinds;
    for (int t : proposal.topics)
        topics << QString::number(t);
    for (orv::QuestionKind k : proposal.kinds)
        kinds << QLatin1String(orv::QuestionKindName(k));
    settings.setValue(kCountKey, proposal.count);
    settings.setValue(kTopicsKey, topics.join(QLatin1Char(',')));
    settings.setValue(kKindsKey, kinds.join(QLatin1Char(',')));
    set = proposal;
    return true;
}
