#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"

#include <QMap>
#include <QVBoxLayout>

namespace zelta {

namespace {

constexpr int kColunas = 50;

// The stores of the network of the order's customer, with the column each already has.
const char* const kSqlLojas = R"(SELECT C.CODIGO_CLIENTE, NVL(C.NOME_FANTAZIA, C.RAZAO_SOCIAL) NOME, C.CGC
  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CLIENTE M
 WHERE M.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND C.CGC_MATRIZ = NVL(M.CGC_MATRIZ, M.CGC)
 ORDER BY C.CODIGO_CLIENTE)";

// Store code of each column in use on the order's distribution rows.
QMap<int, double> colunasDoPedido(double pedido) {
    QMap<int, double> colunas;
    QStringList campos;
    for (int n = 1; n <= kColunas; ++n) campos << QStringLiteral("MAX(D.CODIGO_CLIENTE_%1)").arg(n);
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D, ZELTA_VEN.ITEM_PEDIDO I "
                              "WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P"),
           {{QStringLiteral("P"), pedido}});
    if (q.isEmpty()) return colunas;
    for (int n = 1; n <= kColunas; ++n) {
        const QVariant v = q.fields().at(n - 1)->value();
        if (!v.isNull()) colunas.insert(n, v.toDouble());
    }
    return colunas;
}

} // namespace

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner, double sequencialPedido,
                                                                         double codigoCliente)
    : TFilter5(owner), sequencialPedido_(sequencialPedido), codigoCliente_(codigoCliente) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalhesRedeLojas"));
    setCaption(QStringLiteral("Redes Lojas"));
    SpeedButton2->setText(QStringLiteral("&Confirmar"));
    lstLojas = new QListWidget(this);
    lstLojas->setObjectName(QStringLiteral("lstLojas"));
    ClientLayout()->addWidget(lstLojas);
    resize(460, 420);
    carregaLojas();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::carregaLojas() {
    const QMap<int, double> colunas = colunasDoPedido(sequencialPedido_);
    colunasLidas_ = colunas;
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlLojas), {{QStringLiteral("CODIGO_CLIENTE"), codigoCliente_}});
    for (q.first(); !q.eof(); q.next()) {
        const double codigo = q.fieldByName("CODIGO_CLIENTE").asFloat();
        auto* item = new QListWidgetItem(QStringLiteral("%1 - %2 (%3)")
                                             .arg(qint64(codigo))
                                             .arg(q.fieldByName("NOME").asString(),
                                                  q.fieldByName("CGC").asString()),
                                         lstLojas);
        item->setData(Qt::UserRole, codigo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(colunas.values().contains(codigo) ? Qt::Checked : Qt::Unchecked);
    }
}

bool TF_DigitacaoPedidoDetalhesRedeLojas::marcaLoja(double codigoCliente, bool marcada) {
    for (int i = 0; i < lstLojas->count(); ++i) {
        QListWidgetItem* item = lstLojas->item(i);
        if (item->data(Qt::UserRole).toDouble() != codigoCliente) continue;
        item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
        return true;
    }
    return false;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::SpeedButton2Click(QObject* sender) {
    QList<double> marcadas;
    for (int i = 0; i < lstLojas->count(); ++i)
        if (lstLojas->item(i)->checkState() == Qt::Checked) marcadas << lstLojas->item(i)->data(Qt::UserRole).toDouble();
    if (marcadas.size() > kColunas) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! É permitido distribuir para no máximo 50 lojas. Por favor verifique."),
                                ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    db::Query exec(DataBaseName());
    db::Transaction transacao(exec.database());
    // The ticks answer the columns as the list showed them: stores another
    // clerk placed or freed since would be undone without his knowing.
    const QMap<int, double> atuais = colunasDoPedido(sequencialPedido_);
    if (atuais != colunasLidas_) {
        // The list shows them as they are now, for the clerk to tick again.
        lstLojas->clear();
        carregaLojas();
        throw db::DatabaseError(db::UpdateSQL::kRegistroAlterado);
    }
    // Kept stores keep their column; the columns of unticked stores are freed; new stores fill the gaps.
    QMap<int, QVariant> novas;
    for (auto it = atuais.begin(); it != atuais.end(); ++it)
        if (marcadas.contains(it.value())) novas.insert(it.key(), it.value());
    int livre = 1;
    for (double loja : marcadas) {
        if (atuais.values().contains(loja)) continue;
        while (novas.contains(livre)) ++livre;
        novas.insert(livre, loja);
    }
    exec.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) "
        "SELECT ZELTA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO I "
        " WHERE I.SEQUENCIAL_PEDIDO = :P AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D "
        "                                                  WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"));
    exec.paramByName(QStringLiteral("P")).setValue(sequencialPedido_);
    exec.execSql();
    QStringList sets;
    for (int n = 1; n <= kColunas; ++n) {
        if (novas.contains(n) && atuais.value(n) == novas.value(n).toDouble()) {
            continue;
        } else if (novas.contains(n)) {
            // A column given to another store starts without quantities.
            sets << QStringLiteral("CODIGO_CLIENTE_%1 = %2, QUANTIDADE_%1 = NULL").arg(n).arg(qint64(novas.value(n).toDouble()));
        } else if (atuais.contains(n)) {
            sets << QStringLiteral("CODIGO_CLIENTE_%1 = NULL, QUANTIDADE_%1 = NULL").arg(n);
        }
    }
    if (!sets.isEmpty()) {
        // Only column numbers and store codes read from the database form the statement.
        exec.sql().setText(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM "
                                          "ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P)"));
        exec.paramByName(QStringLiteral("P")).setValue(sequencialPedido_);
        exec.execSql();
    }
    transacao.commit();
    TFilter5::SpeedButton2Click(sender);
}

} // namespace zelta
