/*
 * Fixes the dialog's size; the language state it refers to must outlive it.
 */
#include "riguardo/info.h"

Tinfo::Tinfo(QWidget* owner, const orv::LanguageState& lang) : QDialog(owner), lang_(lang)
{
    setFixedSize(438, 426);
}
