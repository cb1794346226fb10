// The start-up language follows the system locale (LANG, LC_MESSAGES,
// LC_ALL). ctest runs this program once per locale with ORVANTA_EXPECT set
// to the name the language list should show; run by hand it has nothing to
// compare and skips.
#include "ui/common/translation.h"
#include "ui/mainwindow/principale.h"
#include "parts.h"

#include <QComboBox>
#include <QLocale>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(StartupLocale, TheWindowStartsInTheLanguageOfTheSystemLocale)
{
    const QString expected = qEnvironmentVariable("ORVANTA_EXPECT");
    if (expected.isEmpty())
        GTEST_SKIP() << "set ORVANTA_EXPECT and LANG to run this check";
    // The current directory holds the shipped language files, as beside the
    // built program.
    Tprincipale w;
    w.resize(1024, 709);
    w.FormCreate();
    const MainWindowParts c(w);
    EXPECT_EQ(c.tipolingua->currentText(), expected);
    if (c.tipolingua->count() == 4) {
        EXPECT_EQ(c.tipolingua->currentIndex(), 3);
        EXPECT_EQ(w.Controller().Language().langIndex, 3);
        EXPECT_GE(w.Controller().Language().flagImageIndex, 7);
        EXPECT_FALSE(c.bandera->icon().isNull());
    }
}

// The system's locale reaches the core as its language and territory codes.
TEST(StartupLocale, AQtLocaleGivesTheSystemNumber)
{
    for (auto [name, id] : {std::pair{"es_ES", 3082}, {"fr_CA", 3084}, {"pt_BR", 1046}, {"de_LI", 5127}, {"es_US", 0x1000}})
        EXPECT_EQ(orv::LocaleIdentifier(QLocale(QString::fromLatin1(name))), id) << name;
    EXPECT_EQ(orv::LocaleIdentifier(QLocale::c()), 1033);
}
