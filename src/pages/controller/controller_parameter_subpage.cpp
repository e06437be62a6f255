/*
 * Builds the Parameter sub-page from two groups: controller data (four WIE fields, DI and DO log
 * fields and a Show ASCII check) and the controller mode list. Each Set reads the controls, builds
 * a record the builder may refuse, and sends it with askForLength. Each Get asks the host with a
 * decoder and, when a value comes back, writes it into the same controls through ShowDevice or
 * ShowListChoice. readForm is the only place where the data controls become a ControllerDataForm.
 */
#include "controller_parameter_subpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/device_values.h"


ControllerParameterSubpage::ControllerParameterSubpage(PageHost &host, QWidget *parent)
    : ControllerSubpage(host, "tsControllerParameter", parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(buildDataGroup(), 0, Qt::AlignTop);
    outer->addWidget(buildModeGroup(), 0, Qt::AlignTop);
    outer->addStretch(1);

    BindSet(this, btnSetControllerData, [this] { btnSetControllerDataClick(); });
    BindGet(this, btnGetControllerData, [this] { btnGetControllerDataClick(); });
    BindSet(this, btnSetControllerMode, [this] { btnSetControllerModeClick(); });
    BindGet(this, btnGetControllerMode, [this] { btnGetControllerModeClick(); });
}

QGroupBox *ControllerParameterSubpage::buildDataGroup()
{
    auto *g = MakeGroup(this, "gbControllerData", QString());
    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);
    // The four WIE pairs go two per row: i / 2 is the row and (i % 2) * 2 the label's column. For
    // example, i = 3 puts WIE4 at row 1, columns 2 and 3. The default text is i + 1, and the edits
    // take their object names from kControllerWieControls.
    for (int i = 0; i < 4; ++i) {
        const size_t k = size_t(i);
        const QByteArray label = "lblControllerWie" + QByteArray::number(i + 1);
        lblControllerWie[k] = MakeLabel(g, label.constData(), QStringLiteral("WIE%1:").arg(i + 1));
        edControllerWie[k] = MakeEdit(g, kControllerWieControls[k], QString::number(i + 1), 3);
        edControllerWie[k]->setMaximumWidth(50);
        grid->addWidget(lblControllerWie[k], i / 2, (i % 2) * 2);
        grid->addWidget(edControllerWie[k], i / 2, (i % 2) * 2 + 1);
    }
    lblDiLog = MakeLabel(g, "lblDiLog", QStringLiteral("DI LOG(Hex):"));
    edDiLog = MakeEdit(g, "edDiLog", QStringLiteral("0000"), 4);
    lblDoLog = MakeLabel(g, "lblDoLog", QStringLiteral("DO LOG(Hex):"));
    edDoLog = MakeEdit(g, "edDoLog", QStringLiteral("0000"), 4);
    chkCtrlShowAscii = MakeCheck(g, "chkCtrlShowAscii", QStringLiteral("Show ASCII"));
    btnSetControllerData = MakeButton(g, "btnSetControllerData", QStringLiteral("Set controller data"));
    btnGetControllerData = MakeButton(g, "btnGetControllerData", QStringLiteral("Get"));
    edDiLog->setMaximumWidth(60);
    edDoLog->setMaximumWidth(60);
    // The DI and DO rows start at row 2, below the two WIE rows.
    grid->addWidget(lblDiLog, 2, 0);
    grid->addWidget(edDiLog, 2, 1);
    grid->addWidget(lblDoLog, 3, 0);
    grid->addWidget(edDoLog, 3, 1);
    // Show ASCII spans all four columns; Set spans three and Get takes the fourth.
    grid->addWidget(chkCtrlShowAscii, 4, 0, 1, 4);
    grid->addWidget(btnSetControllerData, 5, 0, 1, 3);
    grid->addWidget(btnGetControllerData, 5, 3);
    return g;
}

QGroupBox *ControllerParameterSubpage::buildModeGroup()
{
    auto *g = MakeGroup(this, "gbControllerMode", QString());
    // Item index + 1 is the mode the controller receives.
    cmbControllerMode = MakeCombo(g, "cmbControllerMode",
                                  {QStringLiteral("12 Door"), QStringLiteral("4 Door"),
                                   QStringLiteral("Floor"), QStringLiteral("Group card")});
    btnSetControllerMode = MakeButton(g, "btnSetControllerMode", QStringLiteral("Set Controller mode"));
    btnGetControllerMode = MakeButton(g, "btnGetControllerMode", QStringLiteral("Get"));
    auto *grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);
    // The list spans both button columns.
    grid->addWidget(cmbControllerMode, 0, 0, 1, 2);
    grid->addWidget(btnSetControllerMode, 1, 0);
    grid->addWidget(btnGetControllerMode, 1, 1);
    return g;
}

ControllerDataForm ControllerParameterSubpage::readForm() const
{
    ControllerDataForm f;
    f.showAscii = chkCtrlShowAscii->isChecked();
    for (size_t i = 0; i < 4; ++i)
        f.wie[i] = S(edControllerWie[i]);
    f.diLog = S(edDiLog);
    f.doLog = S(edDoLog);
    return f;
}

void ControllerParameterSubpage::btnSetControllerDataClick()
{
    uint8_t rec[kControllerDataRecordSize];
    // When BuildControllerData refuses a field, refused handles it and the handler returns, so no
    // partial record is sent.
    if (refused(BuildControllerData(readForm(), rec)))
        return;
    askForLength(kControllerData, rec, kControllerDataRecordSize);
}

void ControllerParameterSubpage::btnGetControllerDataClick()
{
    const auto v = host_.ask(kControllerData, DecodeControllerData);
    // A nullopt answer leaves every control as typed.
    if (!v)
        return;
    // The Show ASCII check is overwritten from the device as well, together with the four WIE
    // fields and both log fields.
    ShowDevice(chkCtrlShowAscii, v->showAscii);
    for (size_t i = 0; i < 4; ++i)
        ShowDevice(edControllerWie[i], Q(v->wie[i]));
    ShowDevice(edDiLog, Q(v->diLog));
    ShowDevice(edDoLog, Q(v->doLog));
}

void ControllerParameterSubpage::btnSetControllerModeClick()
{
    uint8_t req[kControllerRequestSize];
    // The list index goes in as is. If the builder refuses it, refused returns early and nothing
    // is sent.
    if (refused(BuildSetControllerMode(cmbControllerMode->currentIndex(), req)))
        return;
    askForLength(kControllerMode, req, kControllerRequestSize);
}

void ControllerParameterSubpage::btnGetControllerModeClick()
{
    // A mode the list does not have leaves it without a selection and is an error on
    // the result line; a wrong item is never shown.
    if (const auto v = host_.ask(kControllerMode, DecodeControllerMode))
        host_.ShowListChoice(cmbControllerMode, *v);
}
