#pragma once
#include "frame/C_DetailGrid2.h"

#include <QPointer>

class QLabel;

namespace zelta::db {
class DataSource;
}

namespace zelta::ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
} // namespace zelta::ui

namespace zelta {

// The editor of one new title of a conversion. "&Grava" keeps the title in
// the conversion's cache; the conversion's OK writes it.
class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* owner, db::DataSource* fonte);

    int plano_contas_unificado = 0;

    ui::DBEdit *DBEdit_Numero = nullptr, *DBEdit_Empenho = nullptr, *DBEdit_Especie = nullptr, *DBEdit_Valor = nullptr,
               *DBEdit_Multa = nullptr, *DBEdit_Mora = nullptr, *DBEdit_Desconto = nullptr, *DBEdit_Despesas = nullptr,
               *DBEdit_Banco = nullptr;
    ui::DBText *DBText_Cliente = nullptr, *DBText_Chave = nullptr, *DBText_Empenho = nullptr, *DBText_Especie = nullptr,
               *DBText_Origem = nullptr;
    ui::DBDateEdit *DBDateEdit_Emissao = nullptr, *DBDateEdit_VencimentoOriginal = nullptr,
                   *DBDateEdit_Vencimento = nullptr, *DBDateEdit_Desconto = nullptr;
    ui::DBMemo* DBMemo_Observacao = nullptr;
    QLabel *Label_Cliente = nullptr, *Label_Empenho = nullptr;
    ui::SpeedButton *B_Especie = nullptr, *B_Empenho = nullptr;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void Grava() override;
    void B_GravaClick(QObject* sender) override;
    void DBEdit_EspecieExit();
    void DBEdit_EmpenhoExit();
    void DBDateEdit_VencimentoOriginalExit();
    void B_EspecieClick();
    void B_EmpenhoClick();

private:
    bool Inserindo() const;
};

} // namespace zelta
