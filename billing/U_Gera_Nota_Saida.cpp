/*
 * Shows what one load shipped and the invoices it already has, and has database packages generate
 * those invoices and compute their taxes. The constructor copies the load and billing day from the
 * billing window once, and each later query and package call uses those copies, so a change of
 * load there does not reach an open window. Both button handlers write inside a transaction,
 * commit, and then call Reabre, which runs the two queries again. The grids are read-only views of
 * those queries.
 */
#include "billing/U_Gera_Nota_Saida.h"

#include "billing/U_Faturamento.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QScopeGuard>
#include <memory>

namespace zelta {

// QPointer turns null by itself when the window is deleted, so callers can test it before use.
QPointer<TF_Gera_Nota_Saida> F_Gera_Nota_Saida;

namespace {

// Per product of the load: what was shipped and what the load's valid invoices carry.
const char* const kSqlItens = R"(SELECT /*PRG #4486*/ PR.CODIGO_PRODUTO, PR.DESCRICAO,
       SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE_EXPEDIDA, SUM(NVL(IP.QUANTIDADE_PESO, 0)) PESO,
       NVL((SELECT SUM(NVL(ISP.PESO, ISP.QUANTIDADE)) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO ISP, ZELTA_MAT.NOTA_SAIDA NS
             WHERE NS.SEQUENCIAL_NOTA_SAIDA = ISP.SEQUENCIAL_NOTA_SAIDA AND NS.SEQUENCIAL_ROMANEIO = :ROMANEIO
               AND NS.SITUACAO NOT IN ('C', 'R') AND ISP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO), 0) FATURADO
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.PRODUTO PR
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND NVL(IP.EXPEDIDO, 0) = 1 AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
 GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO
 ORDER BY PR.DESCRICAO)";

// Lists the load's invoices in every situation, cancelled and denied ones included, while the item
// query leaves C and R out of its invoiced total. The two grids can therefore differ: one valid
// invoice of 100 and one cancelled of 50 give two rows here but 100 there. The outer join keeps an
// invoice whose customer has no record, and a situation without a label shows its raw code.
const char* const kSqlNotas = R"(SELECT /*PRG #4486*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.CODIGO_CLIENTE,
       NVL(C.RAZAO_SOCIAL, C.NOME) RAZAO_SOCIAL, NS.VALOR_TOTAL,
       DECODE(NS.SITUACAO, 'G', 'Gerada', 'I', 'Impressa', 'C', 'Cancelada', 'R', 'Denegada', NS.SITUACAO) SITUACAO
  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIN.CLIENTE C
 WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO AND C.CODIGO_CLIENTE (+) = NS.CODIGO_CLIENTE
 ORDER BY NS.NOTA_SAIDA)";

} // namespace

// The order matters: the load must be read before the label and the queries use it, and Reabre
// needs both SQL texts set and B_Detalhes created, because it enables or disables that button.
TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(QWidget* owner)
    : TF_Single_Form(owner), Q_Item_Pedido(DataBaseName(), QStringLiteral("Q_Item_Pedido")),
      Q_Nota_Saida(DataBaseName(), QStringLiteral("Q_Nota_Saida")) {
    setObjectName(QStringLiteral("F_Gera_Nota_Saida"));
    setCaption(QStringLiteral("Gera Nota Fiscal"));
    F_Gera_Nota_Saida = this;
    // Without a billing window, or with its load query closed or empty, the load stays 0 and the
    // date stays invalid until the fallback below.
    if (F_Faturamento && F_Faturamento->Q_Romaneio.active() && !F_Faturamento->Q_Romaneio.isEmpty()) {
        sequencial_romaneio = F_Faturamento->Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
        distribuir = F_Faturamento->Q_Romaneio.fieldByName("DISTRIBUIR").asString();
        data_faturamento = F_Faturamento->ZozazoDateTimeEdit3->date();
    }
    if (!data_faturamento.isValid()) data_faturamento = QDate::currentDate();

    B_Gerar = AdicionaBotao(QStringLiteral("B_Gerar"), QStringLiteral("&Gerar Notas"),
                            QStringLiteral("Gerar as notas fiscais da distribuição do romaneio"));
    B_Detalhes = AdicionaBotao(QStringLiteral("B_Detalhes"), QStringLiteral("&Detalhes"), QStringLiteral("Detalhes da nota fiscal"));
    ui::bindClick(B_Gerar, this, &TF_Gera_Nota_Saida::B_GerarClick);
    ui::bindClick(B_Detalhes, this, &TF_Gera_Nota_Saida::B_DetalhesClick);

    // The load is held as a double; the cast prints it as a whole number, where the default format
    // would show 1234567 as 1.23457e+06.
    lblRomaneio = new QLabel(QStringLiteral("Romaneio: %1    Data de Faturamento: %2")
                                 .arg(qint64(sequencial_romaneio))
                                 .arg(data_faturamento.toString(QStringLiteral("dd/MM/yyyy"))),
                             this);
    lblRomaneio->setObjectName(QStringLiteral("lblRomaneio"));
    ClientLayout()->addWidget(lblRomaneio);

    Q_Item_Pedido.sql().setText(QString::fromLatin1(kSqlItens));
    grdItens = new ui::DataGrid(QStringLiteral("grdItens"), this);
    grdItens->setReadOnly(true);
    grdItens->setDataSource(&DS_Item_Pedido);
    grdItens->addColumn(QStringLiteral("colProduto"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 70);
    grdItens->addColumn(QStringLiteral("colDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260);
    grdItens->addColumn(QStringLiteral("colExpedido"), QStringLiteral("QUANTIDADE_EXPEDIDA"), QStringLiteral("Quantidade"), 90);
    grdItens->addColumn(QStringLiteral("colPeso"), QStringLiteral("PESO"), QStringLiteral("Peso"), 90);
    // The invoiced amount takes each invoice item's weight, or its quantity when the weight is
    // null. It comes from a subquery per product, so the join with the order items does not
    // multiply it: a product on two order items and one invoice of 100 shows 100, not 200. With
    // nothing invoiced it shows 0.
    grdItens->addColumn(QStringLiteral("colFaturado"), QStringLiteral("FATURADO"), QStringLiteral("Nas Notas"), 90);
    ClientLayout()->addWidget(grdItens, 1);

    Q_Nota_Saida.sql().setText(QString::fromLatin1(kSqlNotas));
    // Set before the first Reabre so that the first opening is formatted too.
    Q_Nota_Saida.afterOpen = [](db::DataSet& ds) {
        if (db::Field* f = ds.findField(QStringLiteral("VALOR_TOTAL"))) ui::setValueKind(*f, ui::ValueKind::Money);
    };
    grdNotas = new ui::DataGrid(QStringLiteral("grdNotas"), this);
    grdNotas->setReadOnly(true);
    grdNotas->setDataSource(&DS_Nota_Saida);
    grdNotas->addColumn(QStringLiteral("colNota"), QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 80);
    grdNotas->addColumn(QStringLiteral("colSerie"), QStringLiteral("SERIE"), QStringLiteral("Série"), 50);
    grdNotas->addColumn(QStringLiteral("colCliente"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 70);
    grdNotas->addColumn(QStringLiteral("colRazao"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 240);
    grdNotas->addColumn(QStringLiteral("colValor"), QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor"), 100);
    grdNotas->addColumn(QStringLiteral("colSituacao"), QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 90);
    ClientLayout()->addWidget(grdNotas, 1);

    Reabre();
    resize(820, 480);
    fireCreate();
}

TF_Gera_Nota_Saida::~TF_Gera_Nota_Saida() {
    // Clears the global only while it still points here: if a second window has replaced it,
    // destroying the first must leave the second reachable.
    if (F_Gera_Nota_Saida == this) F_Gera_Nota_Saida = nullptr;
}

// Reads both lists again for the same load and tries to return to the invoice that was current.
// The single ROMANEIO bind serves both places where the item query names it.
void TF_Gera_Nota_Saida::Reabre() {
    const db::Query::Binds binds{{QStringLiteral("ROMANEIO"), sequencial_romaneio}};
    Q_Item_Pedido.close();
    Q_Item_Pedido.open(binds);
    // The key must be read before the close below. On the constructor's call the query is not yet
    // open, so the key is 0 and no row is searched for.
    const double atual = Q_Nota_Saida.active() && !Q_Nota_Saida.isEmpty()
                             ? Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat()
                             : 0;
    Q_Nota_Saida.close();
    Q_Nota_Saida.open(binds);
    if (atual > 0) Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), atual);
    B_Detalhes->setEnabled(!Q_Nota_Saida.isEmpty());
}

// Two counts guard the generation: the load's orders must have a distribution, and no valid
// invoice of the load may exist for a customer of that distribution.
void TF_Gera_Nota_Saida::B_GerarClick(QObject*) {
    const double distribuicoes = db::Query::scalar(QStringLiteral(
        "SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.PEDIDO P "
        " WHERE P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO"),
        {{QStringLiteral("ROMANEIO"), sequencial_romaneio}}, 0).toDouble();
    if (distribuicoes == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! O romaneio não possui distribuição para gerar as notas fiscais."),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    // A second run would bill the same distribution twice.
    const double geradas = db::Query::scalar(QStringLiteral(
        "SELECT /*PRG #4486*/ COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA NS "
        " WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NS.SITUACAO NOT IN ('C', 'R') "
        "   AND NS.CODIGO_CLIENTE IN (SELECT DI.CODIGO_CLIENTE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, "
        "                                    ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI, ZELTA_VEN.PEDIDO P "
        "                              WHERE DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT "
        "                                AND P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO)"),
        {{QStringLiteral("ROMANEIO"), sequencial_romaneio}}, 0).toDouble();
    // One valid invoice blocks the whole load. With three invoices, two cancelled and one printed,
    // the count is 1 and generation stops; with all three cancelled it is 0 and generation may run
    // again. Invoices to customers outside the distribution do not count.
    if (geradas > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! As notas fiscais da distribuição deste romaneio já foram geradas."),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    {
        db::Query q(DataBaseName());
        db::Transaction transacao(q.database());
        q.sql().setText(QStringLiteral("BEGIN /*PRG #4486*/ ZELTA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT(:sequencial_romaneio, :data); END;"));
        q.paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(sequencial_romaneio);
        // The billing day goes in at midnight, with no time of day.
        q.paramByName(QStringLiteral("data")).setValue(QDateTime(data_faturamento, QTime(0, 0)));
        q.execSql();
        // Runs after the package has created the invoices and before the commit; it is skipped
        // when there is no billing window.
        if (F_Faturamento) F_Faturamento->AtualizaNumeroTitulosMarchant(sequencial_romaneio);
        transacao.commit();
    }
    // Outside the block, so the lists are read after the commit and with the transaction object
    // gone.
    Reabre();
}

void TF_Gera_Nota_Saida::B_DetalhesClick(QObject*) {
    if (!Q_Nota_Saida.active() || Q_Nota_Saida.isEmpty()) return;
    const double nota = Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    if (F_Faturamento) F_Faturamento->distribuido = true;
    {
        db::Query q(DataBaseName());
        db::Transaction transacao(q.database());
        q.sql().setText(QStringLiteral("BEGIN /*PRG #4486*/ ZELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(:sequencial_nota_saida); END;"));
        q.paramByName(QStringLiteral("sequencial_nota_saida")).setAsFloat(nota);
        q.execSql();
        // Committed before the browser opens, so this transaction does not stay open while the
        // user works in a modal window.
        transacao.commit();
    }
    // The browser the billing window keeps; without one, a browser of this window's own.
    std::unique_ptr<TF_Nota_Faturada> propria;
    TF_Nota_Faturada* browser = F_Nota_Faturada;
    if (!browser) {
        propria = std::make_unique<TF_Nota_Faturada>(this);
        browser = propria.get();
        F_Nota_Faturada = browser;
    }
    // Declared after propria, so it is destroyed first: the global is cleared before the browser
    // it points to is deleted, also when an exception leaves the method. A browser that already
    // existed leaves propria empty and is not touched.
    const auto volta = qScopeGuard([&propria] {
        if (propria && F_Nota_Faturada == propria.get()) F_Nota_Faturada = nullptr;
    });
    // The load must be set before showModal, which returns only once the browser closes; Reabre
    // then picks up changes made meanwhile.
    browser->romaneio = sequencial_romaneio;
    browser->showModal();
    Reabre();
}

} // namespace zelta
