// README pictures of the device settings profiles: the apply dialog with what differs
// between a saved file and a second device (per-unit record unticked), and its result
// list; the dialog in Simplified Chinese.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>

#include "gui_fixture.h"
#include "profile/profile.h"
#include "readme_shots.h"
#include "pages/catalogue/catalogue_wire_records.h"
#include "shell/profile_actions.h"

namespace {

// A Wiegand converter with its keypad; the records of device A, then B's changes.
void SetRecords(SimDevice &device, uint32_t serial, const QMap<uint16_t, QByteArray> &records)
{
    SimIdentity identity;
    identity.model = 0x0201;
    identity.serial = serial;
    device.replug(identity);
    for (const WireRecord *r : ProfileRecordsFor(0x0201))
        device.setRecord(r->command, records.value(r->command, QByteArray(r->size, '\0')));
}

void SaveDialog(ProfileDialog *dialog, const QString &folder, const char *name)
{
    QApplication::processEvents();
    dialog->grab().save(QDir(folder).filePath(QLatin1String(name)));
}

void Shots(const QString &folder)
{
    // A fixed folder, so the path the dialog shows is the same in every run.
    QDir dir(QDir::temp().filePath(QStringLiteral("gen2-readme-profiles")));
    dir.mkpath(QStringLiteral("."));
    const QString file = dir.filePath(QStringLiteral("door-12-readers.json"));
    const auto removeFolder = qScopeGuard([&dir] { dir.removeRecursively(); });
    const QMap<uint16_t, QByteArray> a = {
        {0x0005, QByteArray::fromHex("0064000A00050D0A")},
        {0x0301, QByteArray::fromHex("0401020305060000")},
        {0x0522, QByteArray::fromHex("0003000A00010000")},
        {0x0211, QByteArray::fromHex("0001000200030004")},
    };
    QMap<uint16_t, QByteArray> b = a;
    b[0x0301] = QByteArray::fromHex("0601020307060000");
    b[0x0522] = QByteArray::fromHex("0005001E00000000");
    b[0x0211] = QByteArray::fromHex("0011001200130014");

    for (int language : {0, 1}) {
        GuiFixture f(ToolEdition::Shipped(), 0x0201);
        if (language == 1)
            f.window->mnuSimplifiedClick();
        SetRecords(f.device, 0x10010001, a);
        f.connectTcp();
        f.identify();
        ProfileActions &profiles = *f.window->profileActions();
        profiles.setNextFileName(file);
        profiles.mnuSaveProfile->trigger();
        SetRecords(f.device, 0x10010002, b);
        f.identify();
        profiles.setNextFileName(file);
        profiles.mnuApplyProfile->trigger();
        ProfileDialog *dialog = profiles.dialog();
        if (!dialog)
            return;
        if (language == 1) {
            SaveDialog(dialog, folder, "profile_apply_zh_cn.png");
            continue;
        }
        SaveDialog(dialog, folder, "profile_apply.png");
        dialog->findChild<QPushButton *>(QStringLiteral("btnProfileApply"))->click();
        SaveDialog(dialog, folder, "profile_apply_result.png");
    }
}

const ReadmeShots shots("profiles", Shots);

}  // namespace
