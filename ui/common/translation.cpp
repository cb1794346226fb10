#include "ui/common/translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTranslator>

namespace orv {

namespace {

QString ResourceOf(const QString& code) { return QStringLiteral(":/i18n/orvanta_%1.qm").arg(code); }

} // namespace

QString TranslationCode(const LanguageState& state)
{
    switch (state.langIndex) {
    case slot::Italian: return QStringLiteral("it");
    case slot::French: return QStringLiteral("fr");
    case slot::English: return QStringLiteral("en");
    default: break;
    }
    // Each language file names its language in English too.
    const QString english = state.tables.Ui(row::LoadedName, slot::English).trimmed();
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        if (QLocale::languageToString(language).compare(english, Qt::CaseInsensitive) != 0)
            continue;
        const QString code = QLocale::languageToCode(language);
        return QFile::exists(ResourceOf(code)) ? code : QStringLiteral("en");
    }
    return QStringLiteral("en");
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

} // namespace orv
