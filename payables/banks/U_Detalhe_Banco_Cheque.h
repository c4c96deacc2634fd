#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace zelta::ui {
class DBEdit;
class DBLookupComboBox;
class DBSpinEdit;
} // namespace zelta::ui

namespace zelta {

class TF_Banco;

// What one position dialog of the cheque edits: its window and caption, the
// bank columns of the element's line and column, and its extras.
struct PosicaoCheque {
    const char* janela;      // objectName, after the system's class name
    const char* titulo;      // caption
    const char* linha;       // LINHA_ column
    const char* coluna;      // COLUNA_ column
    bool casasAno = false;   // "Qtd. Caracteres" of the year
    bool vencimento = false; // the due date: empty positions show blank, and its text
};

// A small dialog editing where one element of the bank's cheque prints, on
// the list's current bank row (which the bank editor keeps in editing). The
// values land in the row at once; "Sair" first writes the value still being
// typed. They reach the database when the bank is saved.
class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque(TF_Banco* lista, const PosicaoCheque& posicao, QWidget* owner);

    ui::DBSpinEdit *DBSpinEdit_Linha = nullptr, *DBSpinEdit_Coluna = nullptr;
    // The year's digits: code 4 "4 - AAAA", code 2 "2 - AA".
    ui::DBLookupComboBox* DBLookupComboBox_Casas = nullptr;
    ui::DBEdit* DBEdit_Descricao = nullptr;
    db::Query Q_Casas;
    db::DataSource DS_Casas;

    void FormShow(QObject* sender) override;
    void B_SairClick(QObject* sender) override;

private:
    PosicaoCheque posicao_;
};

// The seven elements of the cheque sketch, in the order of its buttons.
class TF_Detalhe_Banco_Cheque_Valores : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Valores(TF_Banco* lista, QWidget* owner);
};
class TF_Detalhe_Banco_Cheque_Extenso : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Extenso(TF_Banco* lista, QWidget* owner);
};
class TF_Detalhe_Banco_Cheque_Extenso2 : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Extenso2(TF_Banco* lista, QWidget* owner);
};
class TF_Detalhe_Banco_Cheque_Nominal : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Nominal(TF_Banco* lista, QWidget* owner);
};
class TF_Detalhe_Banco_Cheque_Data : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Data(TF_Banco* lista, QWidget* owner);
};
class TF_Detalhe_Banco_Cheque_Ano : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Ano(TF_Banco* lista, QWidget* owner);
};
class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Vencimento(TF_Banco* lista, QWidget* owner);
};

} // namespace zelta
