/*
 * Holds one word language for the whole program: UseTranslation() sets it and W() reads it at the
 * moment of the call, so texts already fetched stay as they were until a widget asks again.
 * UseTranslation() also swaps Qt's translator, while LanguageLocale() works from the state it is
 * given.
 */
#include "ui/common/translation.h"

#include "qtseam/strings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orv {

namespace {

WordLanguage current = WordLanguage::English;

// The language a loaded file names in English (each file names its language
// in English too), for its numbers.
QLocale::Language LanguageOf(const LanguageState& state)
{
    switch (state.langIndex) {
    case slot::Italian: return QLocale::Italian;
    case slot::French: return QLocale::French;
    case slot::English: return QLocale::English;
    default: break;
    }
    const QString english = orv::qt::ToQString(state.tables.Ui(row::LoadedName, slot::English)).trimmed();
    // The search starts past AnyLanguage, which is kept to mean that no name matched.
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        if (QLocale::languageToString(language).compare(english, Qt::CaseInsensitive) == 0)
            return language;
    }
    return QLocale::AnyLanguage;
}

} // namespace

QLocale LanguageLocale(const LanguageState& state)
{
    const QLocale::Language language = LanguageOf(state);
    return language == QLocale::AnyLanguage ? QLocale(QLocale::English) : QLocale(language);
}

WordLanguage CurrentWordLanguage() { return current; }

QString W(Word word) { return qt::ToQString(WordText(word, current)); }

void UseTranslation(const LanguageState& state)
{
    static QTranslator* installed = nullptr;
    static WordLanguage installedFor = WordLanguage::English;
    const WordLanguage language = WordLanguageOf(state);
    // Set before the swap below: removing or installing a translator sends LanguageChange, and
    // handlers of it fetch their words through W().
    current = language;
    // A language whose translation failed to load has no translator here, so asking for it again
    // tries the load again.
    if (language == installedFor && (installed || language == WordLanguage::English))
        return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    installedFor = language;
    // Qt's dialogs speak English by themselves.
    if (language == WordLanguage::English)
        return;
    auto* translator = new QTranslator;
    const QString code = QString::fromLatin1(WordLanguageCode(language));
    if (translator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        delete translator;
    }
}

int LocaleIdentifier(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return LocaleIdentifier("", "");
    const QByteArray language = QLocale::languageToCode(locale.language()).toLatin1();
    const QByteArray territory = QLocale::territoryToCode(locale.territory()).toLatin1();
    // The views borrow from the two byte arrays, which must therefore stay named locals until the
    // call returns.
    return LocaleIdentifier(std::string_view(language.constData(), static_cast<std::size_t>(language.size())),
                            std::string_view(territory.constData(), static_cast<std::size_t>(territory.size())));
}

} // namespace orv
