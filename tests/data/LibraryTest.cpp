#include "data/IniFile.h"
#include "data/SettingsFile.h"
#include "data/Library.h"
#include "data/Settings.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vorlin;

// The settings name the library; a run's command line, else its
// environment, names another for that run only.
TEST(Library, TheRunsChoiceGoesBeforeTheSettings)
{
    test::TempDir dir;
    SettingsFile ini(dir.file(QStringLiteral("nastaveni.ini")));
    const LibraryAddress office{QStringLiteral("postgresql://server/vorlin"), QStringLiteral("jana")};
    struct Case {
        const char* what;
        bool serverInSettings;
        const char* commandLine;
        const char* environment;
        LibraryAddress expected;
    };
    const Case cases[] = {
        {"nothing chosen", false, "", "", {}},
        {"the settings' server", true, "", "", office},
        {"the command line's server", false, "postgresql://jiny/knihovna", "postgresql://env/x",
         {QStringLiteral("postgresql://jiny/knihovna"), QString()}},
        {"the environment's server", false, "", "postgresql://env/x", {QStringLiteral("postgresql://env/x"), QString()}},
        {"local forced over the settings' server", true, "local", "postgresql://env/x", {QString(), QString()}},
    };
    for (const Case& c : cases) {
        writeLibrary(ini, c.serverInSettings ? office : LibraryAddress{QString(), QString()});
        const LibraryAddress chosen =
            chosenLibrary(ini, QString::fromUtf8(c.commandLine), QString::fromUtf8(c.environment));
        EXPECT_EQ(chosen.server, c.expected.server) << c.what;
    }
    // The address is kept when the user goes back to this computer's file.
    writeLibrary(ini, office);
    writeLibrary(ini, {QString(), office.user});
    EXPECT_EQ(ini.readString(settings::kSection, settings::kLibraryServerKey, QString()), office.server);
    EXPECT_FALSE(chosenLibrary(ini, QString(), QString()).isServer());
}

TEST(Library, APasswordInTheAddressNeverReachesTheSettingsFile)
{
    test::TempDir dir;
    const QString file = dir.file(QStringLiteral("nastaveni.ini"));
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"postgresql://jana:tajne@server:5433/vorlin", "postgresql://jana@server:5433/vorlin"},
        {"postgresql://server/vorlin?password=tajne&sslmode=require", "postgresql://server/vorlin?sslmode=require"},
        {"postgresql://server/vorlin", "postgresql://server/vorlin"},
    };
    for (const auto& c : cases) {
        {
            SettingsFile ini(file);
            writeLibrary(ini, {QString::fromUtf8(c.typed), QString()});
        }
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        EXPECT_FALSE(text.contains("tajne")) << c.typed;
        EXPECT_EQ(IniFile(file).readString(settings::kSection, settings::kLibraryServerKey, QString()),
                  QString::fromUtf8(c.kept));
    }
}
