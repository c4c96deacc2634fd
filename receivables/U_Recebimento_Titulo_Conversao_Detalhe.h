#pragma once
#include "frame/C_DetailGrid2.h"

#include <QPointer>
#include <QVariant>

class QLabel;

namespace zelta::db {
class DataSource;
}

namespace zelta::ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
// The agent's name as the new titles list it (its first 40 characters).
QVariant NomeAgente(const QVariant& codigo);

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
    // The company, local company, agent, collection species, bank and
    // currency of the new title, each with its search (button or F3).
    ui::DBEdit *DBEdit_Empresa = nullptr, *DBEdit_Local = nullptr, *DBEdit_Agente = nullptr,
               *DBEdit_EspecieCobranca = nullptr, *DBEdit_Moeda = nullptr;
    ui::DBText *DBText_Local = nullptr, *DBText_Agente = nullptr, *DBText_EspecieCobranca = nullptr,
               *DBText_Moeda = nullptr;
    QLabel *Label_Empresa = nullptr, *Label_Banco = nullptr;
    ui::SpeedButton *B_Empresa = nullptr, *B_Local = nullptr, *B_Agente = nullptr, *B_EspecieCobranca = nullptr,
                    *B_Banco = nullptr, *B_Moeda = nullptr;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void Grava() override;
    void B_GravaClick(QObject* sender) override;
    void DBEdit_EspecieExit();
    void DBEdit_EmpenhoExit();
    void DBDateEdit_VencimentoOriginalExit();
    void B_EspecieClick();
    void B_EmpenhoClick();
    // The names beside the codes, as leaving each field sets them.
    void DBEdit_EmpresaExit();
    void DBEdit_LocalExit();
    void DBEdit_AgenteExit();
    void DBEdit_EspecieCobrancaExit();
    void DBEdit_BancoExit();
    void DBEdit_MoedaExit();
    // The search of `campo`: its statement, the column it returns and
    // whether it searches by word; the choice goes into the field.
    void Pesquisa(const char* campo, const QString& sql, int resultado, bool palavra);

private:
    bool Inserindo() const;
};

// The agent's name as the new titles list it (its first 40 characters).
QVariant NomeAgente(const QVariant& codigo);

} // namespace zelta
