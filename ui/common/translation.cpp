#include "ui/common/translation.h"

#include "qtseam/strings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTranslator>

namespace orv {

namespace {

QString ResourceOf(const QString& code) { return QStringLiteral(":/i18n/orvanta_%1.qm").arg(code); }

// The language of a slot: the built-in ones, or the one a language file
// names in English (each file names its language in English too).
QLocale::Language LanguageOf(const LanguageState& state)
{
    switch (state.langIndex) {
    case slot::Italian: return QLocale::Italian;
    case slot::French: return QLocale::French;
    case slot::English: return QLocale::English;
    default: break;
    }
    const QString english = orv::qt::ToQString(state.tables.Ui(row::LoadedName, slot::English)).trimmed();
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        if (QLocale::languageToString(language).compare(english, Qt::CaseInsensitive) == 0)
            return language;
    }
    return QLocale::AnyLanguage;
}

} // namespace

QString TranslationCode(const LanguageState& state)
{
    const QLocale::Language language = LanguageOf(state);
    if (language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    const QString code = QLocale::languageToCode(language);
    return code == u"en" || QFile::exists(ResourceOf(code)) ? code : QStringLiteral("en");
}

QLocale LanguageLocale(const LanguageState& state)
{
    const QLocale::Language language = LanguageOf(state);
    return language == QLocale::AnyLanguage ? QLocale(QLocale::English) : QLocale(language);
}

void UseTranslation(const LanguageState& state)
{
    static QTranslator* installed = nullptr;
    static QString installedCode;
    const QString code = TranslationCode(state);
    if (code == installedCode && installed)
        return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    installedCode = code;
    // English is the language of the program's own texts.
    if (code == u"en")
        return;
    auto* translator = new QTranslator;
    if (translator->load(ResourceOf(code))) {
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
    return LocaleIdentifier(std::string_view(language.constData(), static_cast<std::size_t>(language.size())),
                            std::string_view(territory.constData(), static_cast<std::size_t>(territory.size())));
}

} // namespace orv
