// The remaining lookups of an earlier incoming note's header: the company
// (only those the user may work for), the requester, the currency and the
// product reception a category may ask for; the quick search of the items
// grid; and F3 on every lookup edit of the header.
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Pesquisa_p.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace zelta {

using namespace notaentradaantiga;

namespace {

const char* const kSqlPesquisaEmpresa = R"(SELECT /*PRG #1754*/ CODIGO_EMPRESA "Código Empresa", RAZAO_SOCIAL "Razão Social"
  FROM ZELTA_FIS.EMPRESA
 WHERE ZELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
 ORDER BY CODIGO_EMPRESA)";

const char* const kSqlEmpresa = R"(SELECT /*PRG #1754*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS
  FROM ZELTA_FIS.EMPRESA E LEFT JOIN ZELTA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS
 WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1)";

const char* const kSqlPesquisaSolicitante = R"(SELECT /*PRG #1754*/ E.NOME "Nome", F.CODIGO_FUNCIONARIO "Código"
  FROM ZELTA_RH.FUNCIONARIO F JOIN ZELTA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE UPPER(E.NOME) LIKE :WordSearch)";

const char* const kSqlSolicitante = R"(SELECT /*PRG #1754*/ E.NOME, F.ID_ENTIDADE
  FROM ZELTA_RH.FUNCIONARIO F JOIN ZELTA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE F.CODIGO_FUNCIONARIO = :CODIGO)";

const char* const kSqlPesquisaMoeda = R"(SELECT /*PRG #1754*/ DESCRICAO "Descrição", CODIGO_INDICE "Código"
  FROM ZELTA_FIN.INDICE ORDER BY DESCRICAO)";

// The receptions of the company and the counterpart's entity that no note has taken,
// by number and series or by id.
const char* const kSqlPesquisaRecepcao = R"(SELECT /*PRG #1754*/ R.ID_RECEPCAO_PRODUTO "Código Recepção",
       R.DATA_RECEPCAO "Data", R.NUMERO_ROMANEIO "Nº Romaneio"
  FROM ZELTA_VEN.RECEPCAO_PRODUTO R
 WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.ID_ENTIDADE = :ID_ENTIDADE
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N
                    WHERE N.NUMERO_NOTA = R.NUMERO_NOTA_ENTRADA AND N.SERIE = R.SERIE)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO))";

const char* const kSqlRecepcao = R"(SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_VEN.RECEPCAO_PRODUTO R
 WHERE R.ID_RECEPCAO_PRODUTO = :ID AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.ID_ENTIDADE = :ID_ENTIDADE
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N
                    WHERE N.NUMERO_NOTA = R.NUMERO_NOTA_ENTRADA AND N.SERIE = R.SERIE)
   AND (:LIVRE = 0 OR NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N
                                   WHERE N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)))";

} // namespace

void TF_Nota_Entrada_Detalhe::MontaPesquisas() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    ui::bindClick(b_empresa, this, &TF_Nota_Entrada_Detalhe::b_empresaClick);
    ui::bindExit(DBEdit5, this, &TF_Nota_Entrada_Detalhe::DBEdit5Exit);

    b_solicitante = new ui::SpeedButton(QStringLiteral("b_solicitante"), QStringLiteral("..."), panel_Solicitante,
                                        QStringLiteral("Pesquisa o solicitante (F3)"));
    static_cast<QHBoxLayout*>(panel_Solicitante->layout())->insertWidget(2, b_solicitante);
    ui::bindClick(b_solicitante, this, &TF_Nota_Entrada_Detalhe::b_solicitanteClick);
    ui::bindExit(DBEdit11, this, &TF_Nota_Entrada_Detalhe::DBEdit11Exit);

    // The currency edit takes its search and description beside it.
    auto* grade = static_cast<QGridLayout*>(PnlDados->layout());
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(grade->indexOf(DBEdit31), &linha, &coluna, &linhas, &colunas);
    auto* moeda = new QFrame(PnlDados);
    moeda->setObjectName(QStringLiteral("PnlMoeda"));
    auto* caixa = new QHBoxLayout(moeda);
    caixa->setContentsMargins(0, 0, 0, 0);
    grade->removeWidget(DBEdit31);
    DBEdit31->setParent(moeda);
    b_moeda = new ui::SpeedButton(QStringLiteral("b_moeda"), QStringLiteral("..."), moeda, QStringLiteral("Pesquisa a moeda (F3)"));
    DBText10 = new ui::DBText(QStringLiteral("DBText10"), moeda);
    DBText10->setDataSource(fonte);
    DBText10->setDataField(QStringLiteral("DESCRICAO_INDICE"));
    caixa->addWidget(DBEdit31);
    caixa->addWidget(b_moeda);
    caixa->addWidget(DBText10, 1);
    grade->addWidget(moeda, linha, coluna, linhas, colunas);
    ui::bindClick(b_moeda, this, &TF_Nota_Entrada_Detalhe::b_moedaClick);
    ui::bindExit(DBEdit31, this, &TF_Nota_Entrada_Detalhe::DBEdit31Exit);

    // The product reception a category asks for.
    DBEdit16 = new ui::DBEdit(QStringLiteral("DBEdit16"), PnRecepcao);
    DBEdit16->setDataSource(fonte);
    DBEdit16->setDataField(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    SpeedButton7 = new ui::SpeedButton(QStringLiteral("SpeedButton7"), QStringLiteral("..."), PnRecepcao,
                                       QStringLiteral("Pesquisa a recepção do produto"));
    SpeedButton5 = new ui::SpeedButton(QStringLiteral("SpeedButton5"), QStringLiteral("Recepções"), PnRecepcao,
                                       QStringLiteral("Pesquisa a recepção do produto"));
    auto* recepcao = static_cast<QHBoxLayout*>(PnRecepcao->layout());
    recepcao->addWidget(DBEdit16);
    recepcao->addWidget(SpeedButton7);
    recepcao->addWidget(SpeedButton5);
    recepcao->addStretch(1);
    for (ui::SpeedButton* b : {SpeedButton7, SpeedButton5})
        ui::bindClick(b, this, &TF_Nota_Entrada_Detalhe::SpeedButton7Click);
    ui::bindExit(DBEdit16, this, &TF_Nota_Entrada_Detalhe::DBEdit16Exit);

    // F3 clicks the edit's search while it is enabled.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {
        {DBEdit5, b_empresa}, {DBEdit31, b_moeda}, {DBEdit11, b_solicitante}};
    for (const auto& par : f3) {
        ui::SpeedButton* botao = par.second;
        ui::bindKeyDown(par.first, this, [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled()) botao->click();
        });
    }

    // The items' quick search.
    cbCampoPesq->clear();
    cbCampoPesq->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    cbCampoPesq->setCurrentIndex(-1);
    cbCampoPesq->setEditable(false);
    edtPesq->setEnabled(true);
    edtPesq->setPlaceholderText(QString());
    connect(cbCampoPesq, qOverload<int>(&QComboBox::activated), this, [this](int) { cbCampoPesqClick(cbCampoPesq); });
    connect(edtPesq, &QLineEdit::textChanged, this, [this] { edtPesqChange(edtPesq); });
}

void TF_Nota_Entrada_Detalhe::b_empresaClick(QObject*) {
    DBEdit5->setFocus();
    const QVariant escolhida = pesquisa(kSqlPesquisaEmpresa, 1, false);
    if (escolhida.isNull()) return;
    if (!editando(Cabecalho())) Cabecalho().edit();
    campo("CODIGO_EMPRESA").setValue(escolhida);
    DBEdit5Exit(b_empresa);
}

void TF_Nota_Entrada_Detalhe::DBEdit5Exit(QObject*) {
    if (!editando(Cabecalho())) return;
    db::Query e(DataBaseName());
    e.open(QString::fromUtf8(kSqlEmpresa), {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    if (e.isEmpty()) {
        campo("CODIGO_EMPRESA").clear();
        recusa(DBEdit5, QStringLiteral("Empresa não permitida ou não cadastrada!"), ui::mtError);
    }
    muda("RAZAO_SOCIAL_EMPRESA", e.fieldByName("RAZAO_SOCIAL").value());
    muda("UF_EMPRESA", e.fieldByName("UF").value());
    muda("CODIGO_PAIS", e.fieldByName("CODIGO_PAIS").value());
    // The access key is checked again for the new company.
    ReiniciaConsultaChaveAcesso();
    if (!campo("CHAVE_ACESSO_NFE").asString().trimmed().isEmpty()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(DBEdit5);
    }
}

void TF_Nota_Entrada_Detalhe::b_solicitanteClick(QObject*) {
    const QVariant escolhido = pesquisa(kSqlPesquisaSolicitante, 2, true);
    if (escolhido.isNull()) return;
    if (!editando(Cabecalho())) Cabecalho().edit();
    campo("CODIGO_FUNCIONARIO").setValue(escolhido);
    DBEdit11Exit(b_solicitante);
}

void TF_Nota_Entrada_Detalhe::DBEdit11Exit(QObject*) {
    if (!editando(Cabecalho())) return;
    db::Query f(DataBaseName());
    f.open(QString::fromUtf8(kSqlSolicitante), {{QStringLiteral("CODIGO"), campo("CODIGO_FUNCIONARIO").value()}});
    muda("NOME", f.isEmpty() ? QVariant() : f.fieldByName("NOME").value());
    if (campo("NOME").asString().isEmpty()) return;
    if (EntidadeAtiva(f.fieldByName("ID_ENTIDADE").value().toDouble()) == 0)
        recusa(DBEdit11,
               QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
               ui::mtError);
}

void TF_Nota_Entrada_Detalhe::b_moedaClick(QObject*) {
    DBEdit31->setFocus();
    const QVariant escolhida = pesquisa(kSqlPesquisaMoeda, 2, false);
    if (escolhida.isNull()) return;
    if (!editando(Cabecalho())) Cabecalho().edit();
    campo("CODIGO_INDICE").setValue(escolhida);
    DBEdit31Exit(b_moeda);
}

void TF_Nota_Entrada_Detalhe::DBEdit31Exit(QObject*) {
    if (!editando(Cabecalho())) return;
    const QVariant indice = campo("CODIGO_INDICE").value();
    muda("DESCRICAO_INDICE",
         indice.isNull() ? QVariant()
                         : db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO FROM ZELTA_FIN.INDICE "
                                                            "WHERE CODIGO_INDICE = :CODIGO"),
                                             {{QStringLiteral("CODIGO"), indice}}, QVariant(), DataBaseName()));
}

QVariant TF_Nota_Entrada_Detalhe::EntidadeContraparte() {
    const db::Field& fornecedor = campo("CODIGO_FORNECEDOR");
    if (fornecedor.isNull() || fornecedor.asDecimal() <= core::Decimal(0))
        return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ ID_ENTIDADE FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO"),
                                 {{QStringLiteral("CODIGO"), campo("CODIGO_CLIENTE").value()}}, QVariant(), DataBaseName());
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO"),
                             {{QStringLiteral("CODIGO"), fornecedor.value()}}, QVariant(), DataBaseName());
}

void TF_Nota_Entrada_Detalhe::SpeedButton7Click(QObject*) {
    DBEdit16->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant escolhida = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kSqlPesquisaRecepcao),
        {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}, {QStringLiteral("ID_ENTIDADE"), EntidadeContraparte()}}, 1, 1,
        1, pgWordSearch, QStringLiteral("Código Recepção"));
    if (escolhida.isNull()) return;
    if (!editando(Cabecalho())) Cabecalho().edit();
    campo("ID_RECEPCAO_PRODUTO").setValue(escolhida);
    DBEdit16Exit(SpeedButton7);
}

void TF_Nota_Entrada_Detalhe::DBEdit16Exit(QObject*) {
    db::Field& recepcao = campo("ID_RECEPCAO_PRODUTO");
    if (recepcao.isNull()) return;
    db::Query& n = Cabecalho();
    // A stored note keeps the reception it was loaded with; a new or another one must be free.
    const bool mesma = n.state() == db::State::Edit && !recepcao.oldValue().isNull() &&
                       recepcao.oldValue().toString() == recepcao.asString();
    const int achadas = db::Query::scalar(QString::fromUtf8(kSqlRecepcao),
                                          {{QStringLiteral("ID"), recepcao.value()},
                                           {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()},
                                           {QStringLiteral("ID_ENTIDADE"), EntidadeContraparte()},
                                           {QStringLiteral("LIVRE"), mesma ? 0 : 1}},
                                          0, DataBaseName())
                            .toInt();
    if (achadas > 0) return;
    ui::Dialogs::messageDlg(QStringLiteral("Recepção do Produto não informada no Sistema!"), ui::mtWarning, ui::mbOK);
    if (!editando(n)) n.edit();
    recepcao.clear();
    if (DBEdit16->isVisible() && DBEdit16->isEnabled()) DBEdit16->setFocus();
    throw Abort();
}

void TF_Nota_Entrada_Detalhe::cbCampoPesqClick(QObject*) {
    edtPesq->clear();
    edtPesq->setFocus();
}

void TF_Nota_Entrada_Detalhe::edtPesqChange(QObject*) {
    const QString texto = edtPesq->text();
    if (texto.isEmpty() || !Q_Item_Entrada.active()) return;
    if (cbCampoPesq->currentIndex() == 0) {
        bool numero = false;
        const qlonglong codigo = texto.trimmed().toLongLong(&numero);
        if (!numero) {
            edtPesq->clear();
            return;
        }
        Q_Item_Entrada.locate(QStringLiteral("CODIGO_MATERIAL"), codigo);
    } else if (cbCampoPesq->currentIndex() == 1) {
        Q_Item_Entrada.locate(QStringLiteral("NOME_MATERIAL"), texto,
                              db::LocateOption::CaseInsensitive | db::LocateOption::PartialKey);
    }
}

namespace notaentradaantiga {

QVariant pesquisa(const char* sql, int resultado, bool palavra) {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(QString::fromUtf8(sql));
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

} // namespace notaentradaantiga

} // namespace zelta
