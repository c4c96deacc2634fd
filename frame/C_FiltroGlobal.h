#pragma once
#include "frame/C_EntryGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/ToolBar.h"

#include <QDate>
#include <optional>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zelta {

// How a filter writes a value: by the kind of the field it compares with.
enum class ClasseCampo { Texto, Data, Numero };
ClasseCampo ClasseDoCampo(const db::Field* campo);

// A date typed in the library's short format (day, month, year).
std::optional<QDate> LeDataFiltro(const QString& texto);
// A plain decimal number ("12", "-3.5"): the only numeric text a criterion may carry.
bool NumeroFiltroValido(const QString& texto);
// The text as an SQL string literal, every embedded quote doubled.
QString LiteralTexto(const QString& texto);
// The date as the filters write it: TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY').
QString LiteralData(const QDate& data);

// Checks a criterion typed or built in the filter dialog before it becomes
// part of an SQL text: only the list's own field names, literals (quotes
// doubled), numbers, the comparison operators, parentheses and the words
// AND, OR, NOT, LIKE, BETWEEN, IS, NULL, IN and TO_DATE. Comments, statement
// ends and every other name are refused. Returns the reason, empty when valid.
QString ValidaCriterio(const QString& criterio, const QStringList& campos);

// Comma text: items separated by commas, an item with a blank,
// comma or quote enclosed in double quotes (inner quotes doubled).
QString CommaText(const QStringList& itens);
QStringList LeCommaText(const QString& texto);

// The order list as SQL: an item "FIELD desc" becomes the quoted field name
// followed by desc; items without desc stay unquoted.
QString FormataOrdenacao(const QString& commaText);

// The expression-builder filter dialog ("Filtro") of the older list window:
// the user builds a criterion from the query's fields and picks an order; OK
// tests the wrapped SQL against the database and hands the text back.
class TF_FiltroGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* owner = nullptr);

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    QString ResultCommand;
    int ParametersCount = 0;
    // The query's parameters as Filtro found them: name, value, data type.
    QList<db::Param> ParametersValues;

    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QListWidget* ListFieldWhere = nullptr;
    QPlainTextEdit* MemoWhere = nullptr;
    // SpeedButton1 ("&Limpar") to SpeedButton16; index 0 unused.
    ui::SpeedButton* SpeedButton[17] = {};
    QListWidget* ListFieldOrder = nullptr;
    QListWidget* ListFieldOrderSelect = nullptr;
    QPushButton* B_adiciona = nullptr;
    QPushButton* B_Remove = nullptr;
    QCheckBox* ckDesc = nullptr;

    // Shows the dialog (or, with Oculto, builds the text at once) and returns
    // the new SQL; a cancelled or failed run returns the query's current text.
    QString Filtro(db::Query& MainTable, bool Oculto);
    // The comparison of the selected field with a typed value (empty: nothing to add).
    QString Expressao(const QString& titulo, const QString& operador);
    // The pattern of the selected field: 1 starts with, 2 contains, 3 ends with.
    QString ExpressaoLike(int opcao);
    // The value as the selected field's kind writes it; nullopt after telling the user why.
    std::optional<QString> FormataValor(const QString& valor);

    // The comma texts the list window keeps between runs.
    QString OrdemCommaText() const;
    void SetOrdemCommaText(const QString& texto);

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void B_adicionaClick(QObject* sender);
    void B_RemoveClick(QObject* sender);

private:
    bool ExecutaOK();
    void Acrescenta(const QString& texto);
    void Comparacao(const QString& titulo, const QString& operador);
    void Periodo();
    QString CampoSelecionado() const;
    QStringList Campos() const;

    db::Query* MTable = nullptr;
    QString StrWhere;
    db::Query Query1;
};

// Runs TF_FiltroGlobal for a list window's filter button.
RespostaFiltroGlobal ExecutaFiltroGlobal(db::Query& tabela, const PedidoFiltroGlobal& pedido, QWidget* owner = nullptr);

} // namespace zelta
