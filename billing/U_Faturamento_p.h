#pragma once
// What the files of the billing window share and nobody else needs.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace zelta::faturamento {

QPushButton* botao(const QString& nome, const QString& titulo, QWidget* pai, const QString& dica = QString());
QLabel* rotulo(const QString& nome, const QString& texto, QWidget* pai);
QFrame* painel(const QString& nome, QWidget* pai);

// What a button or tab whose work comes with a later version says.
inline QString TextoIndisponivel() { return QStringLiteral("Operação ainda não disponível nesta versão do sistema."); }

// The day of a date edit as a date-time at midnight; null when it is empty.
inline QVariant DiaDoEdit(const ui::DateEdit* edit) {
    const QDate d = edit->date();
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// The customer tax-registry check of a load (the registered window, or the
// billing library's own); the caller frees it.
ui::Form* CriaConsultaClienteSefaz();
// The load tab's check, owned by the window that saves the load.
ui::Form* CriaConsultaClienteSefazExpedicao(QWidget* dono);

// The text colour of a load of that class in the list (black for others).
QColor CorTipoRomaneio(const QString& tipo);

// The statements of the window's datasets, as the window sends them.
extern const char* const kSqlEmpresa;
extern const char* const kSqlParametros;
extern const char* const kSqlRomaneio;
extern const char* const kSqlObservacaoFaturamento;
extern const char* const kSqlControleDataFaturamento;
extern const char* const kSqlPainel;
extern const char* const kSqlContingenciasPendentes;
extern const char* const kUpdRomaneio;
// The columns the load's update statement writes, in its order.
extern const char* const kColunasUpdRomaneio[46];

} // namespace zelta::faturamento
