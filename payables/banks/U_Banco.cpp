// The bank registry's list: the bank row's query and its write statements,
// the defaults of a new bank and the check before a bank is stored.
#include "payables/banks/U_Banco.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_p.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <memory>

namespace zelta {

namespace {

// Cheque positions and sizes a new bank starts at 0 (the due date's and the
// printer digit stay empty).
const char* const kZeroNoNovoBanco[] = {"COLUNA_ANO_CHEQUE2",
                                        "COLUNA_VALOR_CHEQUE2",
                                        "COLUNA_NOMINAL_CHEQUE2",
                                        "COLUNA_DATA_CHEQUE2",
                                        "COLUNA_EXTENSO1_CHEQUE2",
                                        "COLUNA_EXTENSO2_CHEQUE2",
                                        "COLUNA_ANO_CHEQUE3",
                                        "COLUNA_VALOR_CHEQUE3",
                                        "COLUNA_NOMINAL_CHEQUE3",
                                        "COLUNA_DATA_CHEQUE3",
                                        "COLUNA_EXTENSO1_CHEQUE3",
                                        "COLUNA_EXTENSO2_CHEQUE3",
                                        "IMPRESSAO_OITAVOS",
                                        "COLUNA_ANO",
                                        "LINHA_ANO",
                                        "COLUNA_DATA",
                                        "COLUNA_NOMINAL",
                                        "COLUNA_EXTENSO2",
                                        "COLUNA_EXTENSO1",
                                        "COLUNA_VALOR",
                                        "QUANTIDADE_CHEQUES",
                                        "LINHA_DATA",
                                        "LINHA_NOMINAL",
                                        "LINHA_EXTENSO2",
                                        "LINHA_EXTENSO1",
                                        "LINHA_VALOR",
                                        "LARGURA",
                                        "QUANTIDADE_LINHAS"};

} // namespace

TF_Banco::TF_Banco(QWidget* owner)
    : TF_EntryGrid2(owner),
      Q_Banco(DataBaseName(), QStringLiteral("Q_Banco")),
      UpdateSQL1(QStringLiteral("UpdateSQL1")),
      DS_Banco(QStringLiteral("DS_Banco"), &Q_Banco) {
    setObjectName(QStringLiteral("F_Banco"));
    setCaption(QStringLiteral("Banco"));
    Q_Banco.sql().setText(bancos::SqlBanco());
    UpdateSQL1.insertSQL().setText(bancos::SqlInsereBanco());
    UpdateSQL1.modifySQL().setText(bancos::SqlAlteraBanco());
    UpdateSQL1.deleteSQL().setText(bancos::SqlExcluiBanco());
    Q_Banco.setCachedUpdates(true);
    Q_Banco.setUpdateObject(&UpdateSQL1);
    Q_Banco.setKeyFields(QStringLiteral("CODIGO_BANCO"));
    Q_Banco.afterInsert = [this](db::DataSet& d) { Q_BancoAfterInsert(d); };
    Q_Banco.beforePost = [this](db::DataSet& d) { Q_BancoBeforePost(d); };

    resize(620, 440);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_Banco);
    DBGrid1->setStyles(EstiloGrade());
    DBGrid1->setReadOnly(true);
    const ui::ColumnSpec colunas[] = {{nullptr, "CODIGO_BANCO", "Código", 60},
                                      {nullptr, "NOME", "Nome", 280},
                                      {nullptr, "HOME_PAGE", "Home Page", 220}};
    DBGrid1->addColumns(colunas, QStringLiteral("DBGrid1"));
    DBGrid1->onDblClick = [this](QObject* s) { B_AlteraClick(s); };
    LigaCliqueTitulo(DBGrid1);
    ClientLayout()->addWidget(DBGrid1, 1);
    ui::bindClick(B_Novo, this, &TF_Banco::B_NovoClick);
    MainTable = &Q_Banco;
    Grid = DBGrid1;
    fireCreate();
}

TF_Banco::~TF_Banco() = default;

void TF_Banco::FormCreate(QObject* sender) {
    TF_EntryGrid2::FormCreate(sender);
    F_Banco_Detalhe = new TF_Banco_Detalhe(this);
    // A deleted bank takes its barcode types, product links and statement
    // entries with it, in the deletion's transaction.
    auto excluido = std::make_shared<QVariant>();
    Q_Banco.beforeDelete = [excluido](db::DataSet& d) { *excluido = d.fieldByName("CODIGO_BANCO").value(); };
    F_Banco_Detalhe->OnCommit = [excluido](bool exclusao) {
        if (!exclusao) return;
        for (const QString& sql : bancos::SqlExcluiDependentesBanco()) {
            db::Query q(DataBaseName());
            q.sql().setText(sql);
            q.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(*excluido);
            q.execSql();
        }
    };
}

void TF_Banco::FormShow(QObject* sender) {
    TF_EntryGrid2::FormShow(sender);
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);
}

void TF_Banco::FormDestroy(QObject* sender) {
    if (F_Banco_Detalhe) {
        F_Banco_Detalhe->free();
        F_Banco_Detalhe = nullptr;
    }
    TF_EntryGrid2::FormDestroy(sender);
}

void TF_Banco::B_NovoClick(QObject*) { F_Banco_Detalhe->NovoRegistro(Q_Banco); }

void TF_Banco::B_AlteraClick(QObject*) {
    if (!Q_Banco.active() || Q_Banco.isEmpty()) return;
    F_Banco_Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick(QObject*) {
    if (!Q_Banco.active() || Q_Banco.isEmpty()) return;
    F_Banco_Detalhe->ExcluiRegistro(Q_Banco);
}

void TF_Banco::Q_BancoAfterInsert(db::DataSet& d) {
    d.fieldByName("BANCO_CORRESPONDENTE").setAsInteger(0);
    d.fieldByName("TIPO_NUMERACAO_BOLETO").setAsString(QStringLiteral("B"));
    d.fieldByName("NUMERO_DOCUMENTO_BOLETO").setAsString(QStringLiteral("T"));
    for (const char* coluna : kZeroNoNovoBanco) d.fieldByName(coluna).setAsInteger(0);
    d.fieldByName("ANO_QUANTIDADE_CASAS").setAsInteger(4);
    d.fieldByName("DESCRICAO_VENCIMENTO").setAsString(QStringLiteral("BOM PARA "));
    d.fieldByName("LEIAUTE_PAGFOR").setAsString(QStringLiteral("CNAB 240"));
    d.fieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").setAsInteger(1);
}

void TF_Banco::Q_BancoBeforePost(db::DataSet& d) {
    db::Field& numero = d.fieldByName("NUMERO_INICIAL_REMESSA_PAGFOR");
    if (numero.isNull() || numero.asString().trimmed().isEmpty() || numero.asInteger() < 1) numero.setAsInteger(1);
}

void TF_Banco::MostraCadastro() {
    auto* lista = new TF_Banco(nullptr);
    struct Libera {
        TF_Banco* l;
        ~Libera() { l->free(); }
    } libera{lista};
    lista->showModal();
}

} // namespace zelta
