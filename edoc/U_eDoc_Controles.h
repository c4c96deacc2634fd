#pragma once
// The widget classes of TF_eDoc's controls. U_eDoc.h only names them; a unit
// that works on the window's buttons, labels, lists or boxes includes this.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
