/*
 * Sets the viewer up as a separate window, even under a parent.
 */
#include "mainwindow/helpviewer.h"

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {}

bool HelpViewer::ShowHelpFile(const QString&)
{
    return false;
}
