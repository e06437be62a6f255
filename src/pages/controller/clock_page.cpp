/*
 * Builds the CLOCK/MASTER page from two side-by-side groups. In the clock group, a read-only field
 * shows the PC clock, refreshed by a 500 ms timer. Set sends a clock record filled from a PC clock
 * sample, and Get sends the same command without a record; both answers go through
 * DecodeClockAnswer and reach edGetClock by way of showClock. The master group holds NO, PIN and
 * card fields whose constructor defaults loadDefaults restores. Its four buttons all lead to
 * btnMasterClick, which only puts a message on the host's message line.
 */
#include "clock_page.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/controls.h"
#include "ui/device_values.h"
#include "ui/page_layout.h"
#include "ui/pc_clock.h"

ClockPage::ClockPage(PageHost &host, QWidget *parent) : Page(host, "tsClock", parent)
{
    gbDisplayDelay = MakeGroup(this, "gbDisplayDelay", QString());
    lblClock = MakeLabel(gbDisplayDelay, "lblClock", QStringLiteral("Clock:"));
    edClock = MakeReadOnlyEdit(gbDisplayDelay, "edClock");
    btnSetClock = MakeButton(gbDisplayDelay, "btnSetClock", QStringLiteral("Set Clock"));
    btnGetClock = MakeButton(gbDisplayDelay, "btnGetClock", QStringLiteral("Get"));
    edGetClock = MakeReadOnlyEdit(gbDisplayDelay, "edGetClock");
    // These minimum widths keep the full timestamps readable when the group is narrow, such as the
    // 19-character "yyyy/MM/dd HH:mm:ss" that the timer writes.
    edClock->setMinimumWidth(160);
    edGetClock->setMinimumWidth(180);
    auto *clock = new QGridLayout(gbDisplayDelay);
    clock->addWidget(lblClock, 0, 0);
    clock->addWidget(edClock, 0, 1);
    clock->addWidget(btnSetClock, 0, 2);
    clock->addWidget(btnGetClock, 1, 0);
    clock->addWidget(edGetClock, 1, 1, 1, 2);
    // The empty third row takes the spare height, so the two clock rows stay together at the top
    // of the group.
    clock->setRowStretch(2, 1);

    gbMaster = MakeGroup(this, "gbMaster", QStringLiteral("Master"));
    lblMasterNo = MakeLabel(gbMaster, "lblMasterNo", QStringLiteral("NO:"));
    edMasterNo = MakeEdit(gbMaster, "edMasterNo", QStringLiteral("1"), 6);
    lblMasterPIN = MakeLabel(gbMaster, "lblMasterPIN", QStringLiteral("Master PIN:"));
    edMasterPIN = MakeEdit(gbMaster, "edMasterPIN", QStringLiteral("5101"), 16);
    btnSetMasterPIN = MakeButton(gbMaster, "btnSetMasterPIN", QStringLiteral("Set Master PIN"));
    btnGetMasterPIN = MakeButton(gbMaster, "btnGetMasterPIN", QStringLiteral("Get Master PIN"));
    lblMasterUID = MakeLabel(gbMaster, "lblMasterUID", QStringLiteral("Master Card:"));
    edMasterUID = MakeEdit(gbMaster, "edMasterUID", QStringLiteral("0000000000000000"), 16);
    btnSetMasterUID = MakeButton(gbMaster, "btnSetMasterUID", QStringLiteral("Set Master Card"));
    btnGetMasterUID = MakeButton(gbMaster, "btnGetMasterUID", QStringLiteral("Get Master Card"));
    edMasterNo->setMaximumWidth(60);
    edMasterUID->setMinimumWidth(150);
    auto *master = new QGridLayout(gbMaster);
    master->addWidget(lblMasterNo, 0, 0);
    master->addWidget(edMasterNo, 0, 1);
    master->addWidget(lblMasterPIN, 1, 0);
    master->addWidget(edMasterPIN, 1, 1);
    master->addWidget(btnSetMasterPIN, 1, 2);
    master->addWidget(btnGetMasterPIN, 1, 3);
    master->addWidget(lblMasterUID, 2, 0);
    master->addWidget(edMasterUID, 2, 1);
    master->addWidget(btnSetMasterUID, 2, 2);
    master->addWidget(btnGetMasterUID, 2, 3);
    master->setRowStretch(3, 1);

    // Both groups sit in the page's scroll body, aligned to the top. The trailing stretch keeps
    // them at the left instead of spreading them across the width.
    auto *outer = new QHBoxLayout(ScrollBody(this));
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(gbDisplayDelay, 0, Qt::AlignTop);
    outer->addWidget(gbMaster, 0, Qt::AlignTop);
    outer->addStretch(1);

    connect(btnSetClock, &QPushButton::clicked, this, &ClockPage::btnSetClockClick);
    BindGet(this, btnGetClock, [this] { btnGetClockClick(); });
    // The device has no command for the master PIN and card: the buttons say so and
    // send nothing, so a technician knows the press was taken.
    for (QPushButton *b : {btnSetMasterPIN, btnGetMasterPIN, btnSetMasterUID, btnGetMasterUID})
        connect(b, &QPushButton::clicked, this, &ClockPage::btnMasterClick);

    // The PC clock the set commands send, shown twice a second.
    tmrClock = new QTimer(this);
    tmrClock->setObjectName(QStringLiteral("tmrClock"));
    // The timer starts in the constructor and nothing here stops it, so edClock keeps running
    // whether or not the page is on screen.
    tmrClock->setInterval(500);
    connect(tmrClock, &QTimer::timeout, this, &ClockPage::tmrClockTimer);
    tmrClock->start();
}

// Only the master group is reset. edClock is rewritten by the timer, and edGetClock only ever
// holds what the device answered.
void ClockPage::loadDefaults()
{
    edMasterNo->setText(QStringLiteral("1"));
    edMasterPIN->setText(QStringLiteral("5101"));
    edMasterUID->setText(QStringLiteral("0000000000000000"));
}

void ClockPage::tmrClockTimer()
{
    // This text is for display only. Set takes its own sample through PcClockSample at the moment
    // of the click, not this field's text.
    edClock->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

void ClockPage::showClock(const std::optional<ClockAnswer> &a)
{
    // A nullopt answer leaves the previous device clock in edGetClock, so a failed Get does not
    // blank the field.
    if (a)
        ShowDevice(edGetClock, Q(ClockAnswerText(*a, '/')));
}

void ClockPage::btnSetClockClick()
{
    uint8_t rec[kClockRecordSize];
    // The record is filled from a fresh PC clock sample taken at the click, so it can be up to
    // half a second ahead of what edClock shows.
    PutClockRecord(rec, PcClockSample());
    // Set and Get share kClockRecordCommand and the same decoder, so after a Set the field shows
    // the clock the device reports back.
    showClock(host_.ask(kClockRecordCommand, rec, DecodeClockAnswer));
}

void ClockPage::btnGetClockClick()
{
    // The overload without a record reads the device clock; the answer follows the same path as
    // Set's.
    showClock(host_.ask(kClockRecordCommand, DecodeClockAnswer));
}

void ClockPage::btnMasterClick()
{
    // Nothing goes to the device; the text comes from the host by TextId::NoDeviceCommand.
    host_.ShowMessageLine(false, host_.Text(TextId::NoDeviceCommand));
}
