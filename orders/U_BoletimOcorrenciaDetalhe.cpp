/*
 * Shows one return-occurrence bulletin with its items, and holds the database steps that tie a
 * re-billing order to that bulletin and to a load. RefaturaBoletim opens an order browser with the
 * bulletin window beside it. GeraRomaneioPedidoRefaturado finds or creates the load, records the
 * link through RelacionaPedidoBoletim and closes the order on the load. DesfazPedidoRefaturado
 * undoes a re-billing order and then has AtualizaSituacaoRefaturamento copy the bulletin's state
 * into the window's row. A new load takes its columns from two datasets the window carries:
 * Q_Veiculo, filled by AbreBoletim, and Pedido, which the caller sets beforehand.
 */
#include "orders/U_BoletimOcorrenciaDetalhe.h"

#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Parameter.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>

namespace zelta {

namespace {

using Ligacoes = QList<std::pair<QString, QVariant>>;

// The outer join keeps a bulletin whose customer row is absent. The description reads 'SIM' for
// REFATURAMENTO 1 with nothing pending (PENDENTE_REFATURAMENTO 0), 'NÃO' for 1 with something
// pending or for 0, and null for other values. The alias DESC_RAFATURAMENTO is repeated in the
// constructor's field binding and in AtualizaSituacaoRefaturamento, so a change of spelling has to
// reach all three.
const char* const kSqlBoletim = R"(SELECT BO.ID_BOLETIM_OCORRENCIA_DEV, BO.DATA, BO.CODIGO_EMPRESA, BO.CODIGO_CLIENTE,
       C.RAZAO_SOCIAL, BO.SITUACAO, BO.OBSERVACAO, BO.REFATURAMENTO, BO.PENDENTE_REFATURAMENTO, BO.TIPO_REFATURAMENTO,
       CASE BO.REFATURAMENTO WHEN 1 THEN DECODE(BO.PENDENTE_REFATURAMENTO, 0, 'SIM', 'NÃO') WHEN 0 THEN 'NÃO'
       END DESC_RAFATURAMENTO
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV BO, ZELTA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE (+) = BO.CODIGO_CLIENTE
   AND BO.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV)";

// GeraRomaneioPedidoRefaturado reads these columns by name through campo, which answers an absent
// column with an empty value and no error; a column renamed here must be renamed there too.
const char* const kSqlVeiculo = R"(SELECT BO.UF_PLACA, BO.CODIGO_VEICULO, BO.PLACA_VEICULO, BO.PLACA_CARRETA,
       BO.PLACA_CARRETA2, BO.NUMERO_LACRE, BO.SEQUENCIAL_TRANSPORTADORA
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV BO
 WHERE BO.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV)";

// An item whose product row is absent still appears, with code and description null. A null unit
// of measure is listed as KG.
const char* const kSqlItens = R"(SELECT BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM, P.CODIGO_PRODUTO, P.DESCRICAO, BI.QUANTIDADE,
       BI.PESO, BI.VALOR_UNITARIO, BI.VALOR_TOTAL, NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG') CODIGO_UNIDADE_MEDIDA
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, ZELTA_VEN.PRODUTO P
 WHERE P.SEQUENCIAL_PRODUTO (+) = BI.SEQUENCIAL_PRODUTO
   AND BI.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
 ORDER BY BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM)";

// A link counts while its order is not in situation 'F' and has no invoice in situation 'C'. With
// order 10 in 'F' and order 11 in another situation without such an invoice, the load of order 11
// is the answer. Of several candidates the oldest link, by its id, comes first.
const char* const kSqlRomaneioAberto = R"( SELECT bpr.sequencial_romaneio
   FROM zelta_ven.boletim_pedido_refaturado bpr
  WHERE bpr.id_boletim_ocorrencia_dev = :id_boletim_ocorrencia_dev
    AND bpr.sequencial_romaneio IS NOT NULL
    AND NOT EXISTS (SELECT 1 FROM zelta_ven.pedido pd
                     WHERE pd.sequencial_pedido = bpr.sequencial_pedido AND pd.situacao = 'F')
    AND NOT EXISTS (SELECT 1 FROM zelta_mat.nota_saida ns
                     WHERE ns.sequencial_pedido = bpr.sequencial_pedido AND ns.situacao = 'C')
  ORDER BY bpr.id_boletim_pedido_refaturado)";

// LIBERADO and EXPEDIDO are fixed at 1, so the load is born released and shipped. DATA is the
// database clock, while DATA_SAIDA is bound by the caller from the order's emission date.
const char* const kSqlInsereRomaneio = R"(Insert Into /*PRG# 8339*/ Zelta_Ven.Romaneio
       (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, PLACA_VEICULO,
        NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, LIBERADO, UF_PLACA, PLACA_CARRETA, PLACA_CARRETA2, CODIGO_VEICULO,
        EXPEDIDO)
Values (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, SYSDATE, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA, :USUARIO_VISTO,
        :PLACA_VEICULO, :NUMERO_LACRE, :SEQUENCIAL_TRANSPORTADORA, 1, :UF_PLACA, :PLACA_CARRETA, :PLACA_CARRETA2,
        :CODIGO_VEICULO, 1))";

// The closed flag and the load number change in one statement, so the update cannot close the
// order without also giving it its load.
const char* const kSqlFechaPedido = R"(update /*PRG# 8339*/ zelta_ven.pedido
   set fechado = 1 , ordem_carregamento = :ordem_carregamento
     , sequencial_romaneio = :sequencial_romaneio
 where sequencial_pedido = :sequencial_pedido)";

// Each call runs on a query of its own, with values bound by parameter name. `linhas`, when given,
// receives the affected row count, which has a meaning only after execSql; RelacionaPedidoBoletim
// decides on it.
void executa(const char* sql, const Ligacoes& ligacoes, qint64* linhas = nullptr) {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromUtf8(sql));
    for (const auto& [nome, valor] : ligacoes) q.paramByName(nome).setValue(valor);
    q.execSql();
    if (linhas) *linhas = q.rowsAffected();
}

// The query serves just to look up the Database. The reference returned outlives that query, so
// this relies on the Database being held elsewhere.
db::Database& base() {
    db::Query q(DataBaseName());
    return q.database();
}

// Both a null dataset and an absent column give an empty QVariant, which lets the load be built
// even when the window's Pedido was not set.
QVariant campo(const db::DataSet* d, const char* nome) {
    const db::Field* f = d ? d->findField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->value() : QVariant();
}

// Runs one step; a failure becomes `texto`, a carriage return and the failure's message.
template <class F>
void passo(const QString& texto, F&& f) {
    try {
        f();
    } catch (const Abort&) {
        // This handler has to come first: the next one takes any std::exception and would rewrap
        // an Abort as a message carrying the step's text.
        throw;
    } catch (const std::exception& e) {
        throw Exception(texto + QLatin1Char('\r') + QString::fromUtf8(e.what()));
    }
}

} // namespace

// Assigns the statements and builds the controls but opens no query; the window stays empty until
// AbreBoletim is called. The queries are declared before the data sources that point at them, so
// each pointer refers to a finished object.
TF_BoletimOcorrenciaDetalhe::TF_BoletimOcorrenciaDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner),
      Q_Boletim(DataBaseName(), QStringLiteral("Q_Boletim")),
      DS_Boletim(QStringLiteral("DS_Boletim"), &Q_Boletim),
      Q_Veiculo(DataBaseName(), QStringLiteral("Q_Veiculo")),
      Q_Itens(DataBaseName(), QStringLiteral("Q_Itens")),
      DS_Itens(QStringLiteral("DS_Itens"), &Q_Itens) {
    setObjectName(QStringLiteral("F_BoletimOcorrenciaDetalhe"));
    setCaption(QStringLiteral("Boletim de Ocorrência"));
    Q_Boletim.sql().setText(QString::fromUtf8(kSqlBoletim));
    Q_Veiculo.sql().setText(QString::fromUtf8(kSqlVeiculo));
    Q_Itens.sql().setText(QString::fromUtf8(kSqlItens));
    // The order window writes the bulletin's re-billing state into the row; the bulletin is kept elsewhere.
    Q_Boletim.setCachedUpdates(true);
    MainTable = &Q_Boletim;
    // The bulletin is only shown here; it is kept elsewhere.
    B_Novo->hide();
    B_Grava->hide();

    auto* cabecalho = new QWidget(this);
    auto* g = new QGridLayout(cabecalho);
    struct Rotulo {
        const char* texto;
        const char* campo;
    };
    // The second text is both the field shown and the tail of the control's name: CODIGO_CLIENTE
    // yields a control named DBT_CODIGO_CLIENTE bound to that field.
    const Rotulo rotulos[] = {{"Boletim", "ID_BOLETIM_OCORRENCIA_DEV"},
                              {"Data", "DATA"},
                              {"Cliente", "CODIGO_CLIENTE"},
                              {"Razão Social", "RAZAO_SOCIAL"},
                              {"Observação", "OBSERVACAO"}};
    int linha = 0;
    for (const Rotulo& r : rotulos) {
        g->addWidget(new QLabel(QString::fromUtf8(r.texto), cabecalho), linha, 0);
        auto* t = new ui::DBText(QStringLiteral("DBT_") + QString::fromLatin1(r.campo), cabecalho);
        t->setDataSource(&DS_Boletim);
        t->setDataField(QString::fromLatin1(r.campo));
        g->addWidget(t, linha++, 1);
    }
    auto* painel = new QGroupBox(QStringLiteral("Refaturamento"), cabecalho);
    painel->setObjectName(QStringLiteral("pnlRefaturamento"));
    auto* gp = new QGridLayout(painel);
    gp->addWidget(new QLabel(QStringLiteral("Refaturado"), painel), 0, 0);
    auto* refaturado = new ui::DBText(QStringLiteral("DBT_Refaturado"), painel);
    refaturado->setDataSource(&DS_Boletim);
    refaturado->setDataField(QStringLiteral("DESC_RAFATURAMENTO"));
    gp->addWidget(refaturado, 0, 1);
    pnlRefaturamento = painel;
    // `linha` has reached 5 here, the number of label rows laid out above, so the panel spans all
    // of them in the third column.
    g->addWidget(painel, 0, 2, linha, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(cabecalho);

    gridItens = new ui::DataGrid(QStringLiteral("gridItens"), this);
    gridItens->setReadOnly(true);
    gridItens->setStyles(EstiloGrade());
    gridItens->setDataSource(&DS_Itens);
    const ui::ColumnSpec colunas[] = {
        {nullptr, "CODIGO_PRODUTO", "Produto", 80, true},    {nullptr, "DESCRICAO", "Descrição", 260, true},
        {nullptr, "QUANTIDADE", "Quantidade", 90, true},     {nullptr, "PESO", "Peso", 90, true},
        {nullptr, "CODIGO_UNIDADE_MEDIDA", "Un.", 50, true}, {nullptr, "VALOR_UNITARIO", "Valor Unitário", 100, true},
        {nullptr, "VALOR_TOTAL", "Valor Total", 100, true},
    };
    gridItens->addColumns(colunas, QStringLiteral("gridItens"));
    ClientLayout()->addWidget(gridItens, 1);
    resize(820, 460);
    // Comes last, so that whatever runs on creation finds the statements and controls in place.
    fireCreate();
}

// Closes and reopens the three queries on the same key, so the window can be moved to another
// bulletin by calling this again. For an unknown id all three end up open and empty and the panel
// is hidden; emptiness is tested before REFATURAMENTO is read.
bool TF_BoletimOcorrenciaDetalhe::AbreBoletim(double idBoletimOcorrenciaDev) {
    for (db::Query* q : {&Q_Boletim, &Q_Veiculo, &Q_Itens}) {
        q->close();
        q->paramByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).setAsFloat(idBoletimOcorrenciaDev);
        q->open();
    }
    pnlRefaturamento->setVisible(!Q_Boletim.isEmpty() && Q_Boletim.fieldByName("REFATURAMENTO").asInteger() == 1);
    return !Q_Boletim.isEmpty();
}

// Answers 0 while the query is closed or empty, so callers need not check the state before asking.
double TF_BoletimOcorrenciaDetalhe::IdBoletim() const {
    return Q_Boletim.active() && !Q_Boletim.isEmpty() ? Q_Boletim.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").asFloat()
                                                      : 0;
}

bool RefaturaBoletim(double IdBoletimOcorrenciaDev) {
    auto* navegador = Application->createForm<TF_DigitacaoPedido>();
    auto* boletim = Application->createForm<TF_BoletimOcorrenciaDetalhe>(navegador);
    const QPointer<TF_DigitacaoPedido> anterior = F_DigitacaoPedido;
    F_DigitacaoPedido = navegador;
    // Set before the first return, so an unknown bulletin or an exception also restores the
    // previous browser and frees both windows. The bulletin window is owned by the browser and is
    // therefore freed ahead of it. `anterior` is a QPointer, so it turns null if that earlier
    // browser is destroyed in the meantime.
    const auto libera = qScopeGuard([&] {
        F_DigitacaoPedido = anterior;
        boletim->free();
        navegador->free();
    });
    if (!boletim->AbreBoletim(IdBoletimOcorrenciaDev)) return false;
    // Both fields are needed: FormShow overwrites origem with origemAoMostrar, or with "CA" when
    // that is empty, so setting origem alone would be lost as soon as the browser is shown.
    navegador->origem = navegador->origemAoMostrar = QStringLiteral("BO");
    navegador->idBoletimOcorrenciaDev = IdBoletimOcorrenciaDev;
    navegador->F_BoletimOcorrenciaDetalhe = boletim;
    // Replaces the current company, which the browser's constructor selected, with the company of
    // the bulletin.
    navegador->ComboEmpresa->setKeyValue(boletim->Q_Boletim.fieldByName("CODIGO_EMPRESA").value());
    const db::DataSet& b = boletim->Q_Boletim;
    // The ids go through qint64 because QString::number on a double keeps six significant digits:
    // 1234567 would read 1.23457e+06. The arguments are given to one arg call, which fills all
    // places in a single pass, so a "%1" inside the customer's name is left alone.
    navegador->lblRefaturamento->setText(
        QStringLiteral("Refaturamento do Boletim de Ocorrência %1 de %2 — cliente (%3) %4")
            .arg(QString::number(qint64(IdBoletimOcorrenciaDev)),
                 b.fieldByName("DATA").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                 QString::number(qint64(b.fieldByName("CODIGO_CLIENTE").asFloat())), b.fieldByName("RAZAO_SOCIAL").asString()));
    navegador->lblRefaturamento->show();
    // Shown before the browser, because showModal does not return until the browser is closed.
    boletim->show();
    navegador->showModal();
    return true;
}

// The trailing 0 is the answer when no link qualifies; GeraRomaneioPedidoRefaturado takes it as
// the order to create a load.
double RomaneioAbertoBoletim(double IdBoletimOcorrenciaDev) {
    return db::Query::scalar(QString::fromUtf8(kSqlRomaneioAberto),
                             {{QStringLiteral("id_boletim_ocorrencia_dev"), IdBoletimOcorrenciaDev}}, 0, DataBaseName())
        .toDouble();
}

QuantidadeRefaturar spQuantidadeRefaturar(double IdBoletimOcorrencia, double SequencialProduto,
                                          double SequencialPedidoRefatura, double ClienteDestino) {
    db::Query sp(DataBaseName(), QStringLiteral("spQuantidadeRefaturar"));
    sp.sql().setText(QStringLiteral(
        "BEGIN ZELTA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO(:p_id_boletim_ocorrencia, "
        ":p_sequencial_produto, :p_sequencial_pedido_refatura, :p_cliente_destino, :p_quantidade_refaturar, "
        ":p_peso_refaturar, :p_qtde_peso_bruto_refatura); END;"));
    sp.paramByName(QStringLiteral("p_id_boletim_ocorrencia")).setAsFloat(IdBoletimOcorrencia);
    sp.paramByName(QStringLiteral("p_sequencial_produto")).setAsFloat(SequencialProduto);
    sp.paramByName(QStringLiteral("p_sequencial_pedido_refatura")).setAsFloat(SequencialPedidoRefatura);
    sp.paramByName(QStringLiteral("p_cliente_destino")).setAsFloat(ClienteDestino);
    // The output parameters get their type and direction before the call, since the block's text
    // alone does not say which names the procedure writes to.
    for (const char* saida : {"p_quantidade_refaturar", "p_peso_refaturar", "p_qtde_peso_bruto_refatura"}) {
        db::Parameter& p = sp.paramByName(QString::fromLatin1(saida));
        p.setDataType(db::FieldType::Float);
        p.setDirection(db::ParamDirection::Out);
    }
    sp.execSql();
    // A null output becomes a default Decimal, so the result never carries a null. The three
    // values are returned in the order of the struct's members: quantity, weight, gross weight.
    const auto valor = [&sp](const char* nome) {
        const QVariant v = sp.paramByName(QString::fromLatin1(nome)).value();
        return v.isNull() ? core::Decimal() : core::Decimal::fromVariant(v);
    };
    return {valor("p_quantidade_refaturar"), valor("p_peso_refaturar"), valor("p_qtde_peso_bruto_refatura")};
}

QVariant PlacaRomaneio(const QVariant& placa) {
    if (!placa.isValid() || placa.isNull()) return QVariant();
    const QString texto = placa.toString();
    const QString limpa = texto.trimmed();
    // The length is taken after trimming, but a plate of another length goes back as it came,
    // blanks included. "ABC 1234" has eight characters and is left unchanged, so formatting a
    // plate twice does no harm.
    if (limpa.size() != 7) return texto;
    return limpa.left(3) + QLatin1Char(' ') + limpa.mid(3, 4);
}

void GeraRomaneioPedidoRefaturado(TF_BoletimOcorrenciaDetalhe& Boletim, double IdBoletimOcorrenciaDev,
                                  double SequencialPedido) {
    // Kept outside the transaction's lambda because the row refresh after the commit needs the
    // number too.
    double romaneio = 0;
    // The load, the link and the order's closing land together or not at all.
    ExecutaNaTransacao(base(), [&] {
        romaneio = RomaneioAbertoBoletim(IdBoletimOcorrenciaDev);
        if (romaneio == 0)
            passo(QStringLiteral("Problemas ao Gerar o Romaneio! "), [&] {
                // The number is drawn before the insert because the link and the order's closing
                // refer to the same load afterwards.
                romaneio = ProximoValorSequence(QStringLiteral("Zelta_Ven.SQ_Romaneio"));
                const db::Query& v = Boletim.Q_Veiculo;
                executa(kSqlInsereRomaneio,
                        {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                         {QStringLiteral("CODIGO_EMPRESA"), campo(Boletim.Pedido, "CODIGO_EMPRESA")},
                         {QStringLiteral("DATA_SAIDA"), campo(Boletim.Pedido, "DATA_EMISSAO")},
                         {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), campo(Boletim.Pedido, "SEQUENCIAL_REGIAO_VENDA")},
                         {QStringLiteral("USUARIO_VISTO"), UsuarioAtual()},
                         {QStringLiteral("PLACA_VEICULO"), PlacaRomaneio(campo(&v, "PLACA_VEICULO"))},
                         {QStringLiteral("NUMERO_LACRE"), campo(&v, "NUMERO_LACRE")},
                         {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), campo(&v, "SEQUENCIAL_TRANSPORTADORA")},
                         {QStringLiteral("UF_PLACA"), campo(&v, "UF_PLACA")},
                         {QStringLiteral("PLACA_CARRETA"), PlacaRomaneio(campo(&v, "PLACA_CARRETA"))},
                         {QStringLiteral("PLACA_CARRETA2"), PlacaRomaneio(campo(&v, "PLACA_CARRETA2"))},
                         {QStringLiteral("CODIGO_VEICULO"), campo(&v, "CODIGO_VEICULO")}});
            });
        // Called outside `passo` because it already puts its own text before a failure; wrapping
        // it again would give the clerk two prefixes. It joins the transaction opened above.
        RelacionaPedidoBoletim(IdBoletimOcorrenciaDev, SequencialPedido, romaneio);
        passo(QStringLiteral("Problemas ao Relacionar o Pedido com o Romaneio! "), [&] {
            executa(kSqlFechaPedido, {{QStringLiteral("ordem_carregamento"), 0},
                                      {QStringLiteral("sequencial_romaneio"), romaneio},
                                      {QStringLiteral("sequencial_pedido"), SequencialPedido}});
        });
    });
    // The order row holds what the database now holds, so its next save is not taken for another's change.
    db::Query* p = Boletim.Pedido;
    // The row is refreshed only while it is being browsed and still stands on this order. A row
    // under edit keeps the clerk's values, and a dataset that has moved to another order is not
    // given this load.
    if (p && p->state() == db::State::Browse && !p->isEmpty() &&
        p->fieldByName("SEQUENCIAL_PEDIDO").asFloat() == SequencialPedido) {
        p->refreshValue(QStringLiteral("FECHADO"), 1);
        p->refreshValue(QStringLiteral("ORDEM_CARREGAMENTO"), 0);
        p->refreshValue(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
    }
}

void RelacionaPedidoBoletim(double IdBoletimOcorrenciaDev, double SequencialPedido, double SequencialRomaneio) {
    passo(QStringLiteral("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! "), [&] {
        ExecutaNaTransacao(base(), [&] {
            // One list of values serves both statements; the update uses SEQUENCIAL_PEDIDO twice
            // under a single name.
            const Ligacoes chave{{QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), IdBoletimOcorrenciaDev},
                                 {QStringLiteral("SEQUENCIAL_ROMANEIO"), SequencialRomaneio},
                                 {QStringLiteral("SEQUENCIAL_PEDIDO"), SequencialPedido}};
            qint64 achou = 0;
            // Sets the order to the value it already has, so no data changes and the row count
            // tells whether the link exists. On the first call it is 0 and the insert follows; on
            // a second call with the same three keys it is 1 and nothing is added.
            executa(R"(UPDATE ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO SET SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
   AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)",
                    chave, &achou);
            if (achou == 0)
                executa(R"(INSERT INTO ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO,
       ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO)
VALUES (zelta_ven.sq_boletim_pedido_refaturado.NEXTVAL, :ID_BOLETIM_OCORRENCIA_DEV, :SEQUENCIAL_ROMANEIO,
        :SEQUENCIAL_PEDIDO))",
                        chave);
        });
    });
}

// Works from the dependent rows up to the order: link, items, then the order itself. A failure in
// any statement undoes the others, and the window's row is refreshed after the transaction, when
// the final state can be read.
void DesfazPedidoRefaturado(TF_BoletimOcorrenciaDetalhe& Boletim, double SequencialPedido) {
    const Ligacoes pedido{{QStringLiteral("SEQUENCIAL_PEDIDO"), SequencialPedido}};
    ExecutaNaTransacao(base(), [&] {
        if (!Boletim.pnlRefaturamento->isVisible())
            executa(
                "update zelta_ven.boletim_ocorrencia_dev    set pendente_refaturamento = 0"
                " where id_boletim_ocorrencia_dev = :id_boletim_ocorrencia_dev",
                {{QStringLiteral("id_boletim_ocorrencia_dev"), Boletim.IdBoletim()}});
        executa(
            "DELETE /*PRG# 8321*/ FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = "
            ":SEQUENCIAL_PEDIDO",
            pedido);
        // The items lose their shipped mark and quantities in a statement of their own, so they
        // are already unshipped when the delete reaches them.
        executa(
            "UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0"
            " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
            pedido);
        executa("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", pedido);
        executa("DELETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", pedido);
    });
    AtualizaSituacaoRefaturamento(Boletim);
}

void AtualizaSituacaoRefaturamento(TF_BoletimOcorrenciaDetalhe& Boletim) {
    db::Query q(DataBaseName());
    // The CASE repeats the one in kSqlBoletim; the two must change together or the window would
    // show a different text after a refresh than after opening.
    q.open(QStringLiteral("Select bo.pendente_refaturamento, "
                          "       case bO.refaturamento when 1 then decode(bO.pendente_refaturamento, 0, 'SIM', 'NÃO') "
                          "                             when 0 then 'NÃO' "
                          "       end desc_rafaturamento "
                          "  from zelta_ven.boletim_ocorrencia_dev bo "
                          " where bo.id_boletim_ocorrencia_dev = :id_boletim_ocorrencia_dev"),
           {{QStringLiteral("id_boletim_ocorrencia_dev"), Boletim.IdBoletim()}});
    db::Query& b = Boletim.Q_Boletim;
    // Fields can be written only on a row in edit or insert, so in any other state, or when the
    // bulletin is not found, the row is left as it is.
    if (q.isEmpty() || !(b.state() == db::State::Edit || b.state() == db::State::Insert)) return;
    b.fieldByName("PENDENTE_REFATURAMENTO").setValue(q.fieldByName("PENDENTE_REFATURAMENTO").value());
    b.fieldByName("DESC_RAFATURAMENTO").setValue(q.fieldByName("DESC_RAFATURAMENTO").value());
}

} // namespace zelta
