#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

namespace zelta {

namespace {

constexpr int kColunas = TF_DigitacaoPedidoDetalhesRedeLojas::kMaximoLojas;

// The (store, column) pairs of the order's distribution: every row of an
// order holds the same stores, so its first row tells.
QString colunasEmUso() {
    QStringList partes;
    for (int n = 1; n <= kColunas; ++n)
        partes << QStringLiteral(
                      "SELECT D.CODIGO_CLIENTE_%1 CODIGO_CLIENTE, %1 COLUNA FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D "
                      "WHERE D.ID_PEDIDO_DISTRIBUICAO_REDE = (SELECT MIN(D2.ID_PEDIDO_DISTRIBUICAO_REDE) "
                      "FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D2, ZELTA_VEN.ITEM_PEDIDO I "
                      "WHERE I.SEQUENCIAL_ITEM_PEDIDO = D2.SEQUENCIAL_ITEM_PEDIDO "
                      "AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) AND D.CODIGO_CLIENTE_%1 IS NOT NULL")
                      .arg(n);
    return partes.join(QStringLiteral("\nUNION ALL\n"));
}

// The network's stores; a store's situation is the kind of its latest block
// record (the highest id on its latest day), "D" without any.
const char* const kSqlRedesLojas = R"(SELECT /*PRG#270*/ X.*, DECODE(X.SITUACAO_CLIENTE, 'B', 'Bloqueado', 'Desbloqueado')
       DESCRICAO_SIT_CLIENTE, SUM(X.SELECIONADO) OVER () QTDE_ADICIONADA
  FROM (SELECT DECODE(CLA.COLUNA, NULL, 0, 1) SELECIONADO, DECODE(CLA.COLUNA, NULL, 0, 1) OLD_SELECAO, CLA.COLUNA,
               CL.CODIGO_CLIENTE, CL.CGC, CL.NOME_FANTAZIA, CL.RAZAO_SOCIAL,
               NVL((SELECT H.TIPO FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                     WHERE H.ID_HISTORICO_BLOQUEIO =
                           (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2
                             WHERE H2.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
                               AND H2.DATA = (SELECT MAX(H3.DATA) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3
                                               WHERE H3.CODIGO_CLIENTE = CL.CODIGO_CLIENTE))), 'D') SITUACAO_CLIENTE
          FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE CLM, ZELTA_FIN.CLIENTE CL,
               (%1) CLA
         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
           AND CLM.CODIGO_CLIENTE = P.CODIGO_CLIENTE
           AND CL.CGC_MATRIZ = NVL(CLM.CGC_MATRIZ, CLM.CGC)
           AND CLA.CODIGO_CLIENTE (+) = CL.CODIGO_CLIENTE) X
 ORDER BY NVL(X.COLUNA, 9999), X.RAZAO_SOCIAL, X.CODIGO_CLIENTE)";

// Store code of each column in use on the order's distribution rows.
QMap<int, double> colunasDoPedido(double pedido) {
    QMap<int, double> colunas;
    db::Query q(DataBaseName());
    q.open(colunasEmUso(), {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
    for (q.first(); !q.eof(); q.next())
        colunas.insert(int(q.fieldByName("COLUNA").asInteger()), q.fieldByName("CODIGO_CLIENTE").asFloat());
    return colunas;
}

const char* const kSqlItensDoPedido =
    " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
    "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

} // namespace

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner, double sequencialPedido)
    : TF_Single_Form5(owner),
      Q_RedesLojas(DataBaseName(), QStringLiteral("Q_RedesLojas")),
      UPD_RedesLojas(QStringLiteral("UPD_RedesLojas")),
      DS_RedesLojas(QStringLiteral("DS_RedesLojas"), &Q_RedesLojas),
      sequencialPedido_(sequencialPedido) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalhesRedeLojas"));
    setCaption(QStringLiteral("Redes Lojas"));
    Q_RedesLojas.sql().setText(QString::fromUtf8(kSqlRedesLojas).arg(colunasEmUso()));
    // The ticks stay in memory: the update object has no statements.
    Q_RedesLojas.setCachedUpdates(true);
    Q_RedesLojas.setUpdateObject(&UPD_RedesLojas);
    Q_RedesLojas.beforeEdit = [this](db::DataSet& q) { selecaoAntes_ = q.fieldByName("SELECIONADO").value(); };
    Q_RedesLojas.beforePost = [this](db::DataSet& q) { cxGridRedesLojasDBTVSELECIONADOPropertiesChange(q); };

    B_Adicionar = AdicionaBotao(QStringLiteral("B_Adicionar"), QStringLiteral("&Confirmar"),
                                QStringLiteral("Adicionar Lojas Selecionadas"));
    ui::bindClick(B_Adicionar, this, [this](QObject*) { B_AdicionarClick(); });

    cxGridRedesLojas = new ui::DataGrid(QStringLiteral("cxGridRedesLojas"), this);
    cxGridRedesLojas->setDataSource(&DS_RedesLojas);
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    } kColunasGrade[] = {
        {"cxGridRedesLojasDBTVSELECIONADO", "SELECIONADO", "", 30, true},
        {"cxGridRedesLojasDBTVOLD_SELECAO", "OLD_SELECAO", "", 30, false},
        {"cxGridRedesLojasDBTVCOLUNA", "COLUNA", "", 30, false},
        {"cxGridRedesLojasDBTVCODIGO_CLIENTE", "CODIGO_CLIENTE", "Código", 70, true},
        {"cxGridRedesLojasDBTVCGC", "CGC", "CNPJ", 140, true},
        {"cxGridRedesLojasDBTVNOME_FANTAZIA", "NOME_FANTAZIA", "Fantasia", 150, true},
        {"cxGridRedesLojasDBTVRAZAO_SOCIAL", "RAZAO_SOCIAL", "Razão Social", 220, true},
        {"cxGridRedesLojasDBTVSITUACAO_CLIENTE", "SITUACAO_CLIENTE", "", 30, false},
        {"cxGridRedesLojasDBTVSCRICAO_SIT_CLIENTE", "DESCRICAO_SIT_CLIENTE", "Situação", 100, true},
    };
    for (const auto& c : kColunasGrade) {
        ui::GridColumn* coluna = cxGridRedesLojas->addColumn(QString::fromLatin1(c.nome), QString::fromLatin1(c.campo),
                                                             QString::fromUtf8(c.titulo), c.largura);
        coluna->setVisible(c.visivel);
        coluna->setReadOnly(QLatin1String(c.campo) != QLatin1String("SELECIONADO"));
    }
    cxGridRedesLojas->columnByField(QStringLiteral("SELECIONADO"))->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    cxGridRedesLojas->onDrawCell = [this](ui::GridCell& cell) { cxGridRedesLojasDBTVCustomDrawCell(cell); };
    ClientLayout()->addWidget(cxGridRedesLojas, 1);
    resize(760, 420);
    fireCreate();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::abreLojas() {
    colunasLidas_ = colunasDoPedido(sequencialPedido_);
    Q_RedesLojas.close();
    Q_RedesLojas.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencialPedido_);
    Q_RedesLojas.open();
    qtdeAdicionada = Q_RedesLojas.isEmpty() ? 0 : int(Q_RedesLojas.fieldByName("QTDE_ADICIONADA").asInteger());
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // "&Confirmar" first, the exit after it.
    ui::setTag(B_Adicionar, 1);
    ui::setTag(B_Sair, 2);
    ToolBar1->arrangeByTag();
    abreLojas();
}

bool TF_DigitacaoPedidoDetalhesRedeLojas::marcaLoja(double codigoCliente, bool marcada) {
    if (!Q_RedesLojas.active()) abreLojas();
    if (!Q_RedesLojas.locate(QStringLiteral("CODIGO_CLIENTE"), codigoCliente)) return false;
    Q_RedesLojas.edit();
    Q_RedesLojas.fieldByName("SELECIONADO").setAsInteger(marcada ? 1 : 0);
    Q_RedesLojas.post();
    return true;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(db::DataSet& q) {
    db::Field& selecionado = q.fieldByName("SELECIONADO");
    const int nova = int(selecionado.asInteger());
    if (nova == selecaoAntes_.toInt()) return;
    if (nova == 0) {
        --qtdeAdicionada;
        return;
    }
    const auto recusa = [&](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        selecionado.setAsInteger(0);
    };
    if (q.fieldByName("SITUACAO_CLIENTE").asString() == u"B")
        return recusa(QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
    if (qtdeAdicionada + 1 > kMaximoLojas)
        return recusa(
            QStringLiteral("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
    ++qtdeAdicionada;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(ui::GridCell& cell) {
    const bool bloqueada = Q_RedesLojas.atRow(cell.row, [this] {
        return Q_RedesLojas.fieldByName("SITUACAO_CLIENTE").asString() == u"B";
    });
    cell.textColor = bloqueada ? QColor(Qt::red) : QColor(Qt::black);
    if (cell.selected) {
        cell.textColor = QColor(Qt::white);
        // The colour value 6956042 of the list's selection, blue in its low byte last.
        cell.background = QColor(0x0A, 0x24, 0x6A);
    }
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick() {
    GravaLojasSelecionadas();
    ui::performClick(B_Sair);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::GravaLojasSelecionadas() {
    if (Q_RedesLojas.state() == db::State::Edit) Q_RedesLojas.post();
    db::Query exec(DataBaseName());
    db::Transaction transacao(exec.database());
    // The ticks answer the columns as the list showed them: stores another
    // clerk placed or freed since would be undone without his knowing.
    const QMap<int, double> atuais = colunasDoPedido(sequencialPedido_);
    if (atuais != colunasLidas_) {
        transacao.rollback();
        // The list shows them as they are now, for the clerk to tick again.
        abreLojas();
        throw db::DatabaseError(db::UpdateSQL::kRegistroAlterado);
    }
    const auto executa = [&](const QString& sql, const QList<std::pair<QString, QVariant>>& binds) {
        exec.sql().setText(sql);
        exec.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencialPedido_);
        for (const auto& [nome, valor] : binds) exec.paramByName(nome).setValue(valor);
        exec.execSql();
    };
    if (qtdeAdicionada <= 0) {
        executa(QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE") + QString::fromLatin1(kSqlItensDoPedido),
                {});
        transacao.commit();
        return;
    }
    // Items added since the last confirmation get their rows.
    executa(QStringLiteral(
                "INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) "
                "SELECT ZELTA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO I "
                " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NOT EXISTS (SELECT 1 FROM "
                "ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"),
            {});
    // Dropped stores free their columns first, so that new ones may take them.
    QMap<int, double> colunas = atuais;
    QList<double> novas;
    for (int i = 0; i < Q_RedesLojas.rowCount(); ++i) {
        Q_RedesLojas.atRow(i, [&] {
            const int antes = int(Q_RedesLojas.fieldByName("OLD_SELECAO").asInteger());
            const int agora = int(Q_RedesLojas.fieldByName("SELECIONADO").asInteger());
            const double loja = Q_RedesLojas.fieldByName("CODIGO_CLIENTE").asFloat();
            if (antes == 0 && agora == 1) novas << loja;
            if (antes == 1 && agora == 0)
                for (auto it = colunas.begin(); it != colunas.end(); ++it)
                    if (it.value() == loja) {
                        // A freed column keeps no quantities of the store that left it.
                        executa(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_%1 = "
                                               "NULL, QUANTIDADE_%1 = NULL")
                                        .arg(it.key()) +
                                    QString::fromLatin1(kSqlItensDoPedido),
                                {});
                        colunas.erase(it);
                        break;
                    }
        });
    }
    int livre = 1;
    for (double loja : novas) {
        while (colunas.contains(livre)) ++livre;
        if (livre > kColunas)
            throw Exception(QStringLiteral(
                "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
        // Only the column number, counted here, is written into the statement; the store is bound.
        executa(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_%1 = :CODIGO_CLIENTE, "
                               "QUANTIDADE_%1 = NULL")
                        .arg(livre) +
                    QString::fromLatin1(kSqlItensDoPedido),
                {{QStringLiteral("CODIGO_CLIENTE"), loja}});
        colunas.insert(livre, loja);
    }
    transacao.commit();
}

} // namespace zelta
