#include "shipping/U_ExportacaoProdutosExpedidos.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_TransferenciaExpedicao.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The customer of an order that may still give or take boxes.
const char* const kSqlPedidoOrigem = R"(SELECT C.RAZAO_SOCIAL, P.CODIGO_EMPRESA
  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE
   AND P.SEQUENCIAL_PEDIDO = :PEDIDO
   AND (NVL(P.SITUACAO, ' ') <> 'F' OR :CANCELAMENTO = 1))";

const char* const kSqlPedidoDestino = R"(SELECT C.RAZAO_SOCIAL, P.CODIGO_EMPRESA
  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE
   AND P.SEQUENCIAL_PEDIDO = :PEDIDO
   AND NVL(P.SITUACAO, ' ') NOT IN ('F', 'C'))";

// The order's items of a product code ('0': every item).
const char* const kSqlItem = R"(SELECT I.SEQUENCIAL_ITEM_PEDIDO, PR.DESCRICAO
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO
   AND PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO
   AND (:CODIGO = '0' OR TO_CHAR(PR.CODIGO_PRODUTO) = :CODIGO)
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)";

// The boxes under the order's items of a product code ('0': all), each with its own product.
const char* const kSqlCaixas = R"(SELECT L.NUMERO_CAIXA,
       SUBSTR(LPAD(PR.CODIGO_PRODUTO, 8, '0') || ' - ' || PR.DESCRICAO, 1, 250) PRODUTO,
       L.DATA_PRODUCAO, L.PESO, L.QUANTIDADE,
       (SELECT NVL(MAX(IT.SIF), MAX(LE.CODIGO_SIF))
          FROM ZELTA_PCP.LOTE_ENTRADA LE, ZELTA_PCP.ITEM_TABELA_PCP IT
         WHERE LE.NUMERO_CAIXA = L.NUMERO_CAIXA
           AND IT.ID_ITEM_TABELA_PCP(+) = LE.ID_ITEM_TABELA_PCP) SIF,
       L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.SEQUENCIAL_PRODUTO
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.PRODUTO PR, ZELTA_VEN.PRODUTO PI
 WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO
   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO(+) = L.SEQUENCIAL_PRODUTO
   AND PI.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO
   AND (:CODIGO = '0' OR TO_CHAR(PI.CODIGO_PRODUTO) = :CODIGO)
 ORDER BY L.NUMERO_CAIXA, L.ID_ITEM_PEDIDO_LOTE)";

// The target order's item that takes a box: one of the box's product, or a
// composed product made of it (two levels down).
const char* const kSqlItemDestino = R"(SELECT I.SEQUENCIAL_ITEM_PEDIDO
  FROM ZELTA_VEN.ITEM_PEDIDO I
 WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO
   AND (:ITEM = 0 OR I.SEQUENCIAL_ITEM_PEDIDO = :ITEM)
   AND (I.SEQUENCIAL_PRODUTO = :PRODUTO
        OR EXISTS (SELECT 1 FROM ZELTA_VEN.COMPOSICAO C
                    WHERE C.SEQUENCIAL_PRODUTO_PAI = I.SEQUENCIAL_PRODUTO AND C.SEQUENCIAL_PRODUTO = :PRODUTO)
        OR EXISTS (SELECT 1 FROM ZELTA_VEN.COMPOSICAO C, ZELTA_VEN.COMPOSICAO C2
                    WHERE C.SEQUENCIAL_PRODUTO_PAI = I.SEQUENCIAL_PRODUTO
                      AND C2.SEQUENCIAL_PRODUTO_PAI = C.SEQUENCIAL_PRODUTO AND C2.SEQUENCIAL_PRODUTO = :PRODUTO))
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)";

const char* const kSqlComposto = R"(SELECT NVL(MAX(DECODE(PR.ROMANEIO_COMPOSICAO, 1, 1,
                      DECODE(ZELTA_MAT.COMPOSICAO_VIRTUAL(PR.CODIGO_MATERIAL), 1, 1, 0))), 0)
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE I.SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(I2.SEQUENCIAL_ITEM_PEDIDO) FROM ZELTA_VEN.ITEM_PEDIDO I2
                                    WHERE I2.SEQUENCIAL_PEDIDO = :PEDIDO)
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)";

const char* const kSqlSimilar = R"(SELECT COUNT(*)
  FROM ZELTA_VEN.ITEM_PEDIDO I
 WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO
   AND I.SEQUENCIAL_PRODUTO IN (SELECT G.SEQUENCIAL_PRODUTO FROM ZELTA_VEN.GRUPO_PRODUTO G
                                UNION
                                SELECT G.PRODUTO_SUBSTITUIDO FROM ZELTA_VEN.GRUPO_PRODUTO G))";

// The reception consistency rows of a box under an order whose category keeps them.
const char* const kSqlApagaConsistencia = R"(DELETE FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO
 WHERE SEQUENCIAL_PEDIDO = :PEDIDO
   AND NUMERO_CAIXA = :NUMERO_CAIXA
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.CATEGORIA_PEDIDO C
                WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO
                  AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
                  AND C.GERA_CONSISTENCIA_ENTRADA = 1))";

// A box copied to the other database: a new key of that side's sequence, the
// target item, released, created by this user; what was tied to the other
// side's stock and reception is left behind. {DE} and {PARA} are the two sides'
// links ("" or "@MASTER").
const char* const kSqlCopiaCaixa = R"(INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE{PARA}
       (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO,
        SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO,
        DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO, ID_LOTE_VALIDADE, USUARIO_CRIACAO,
        ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO, IMPORTACAO_REMESSA)
SELECT ZELTA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL{PARA}, :SEQ_ITEM_PEDIDO_DESTINO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO,
       SEQUENCIAL_PRODUTO, NULL, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM, NULL, NULL,
       DISTRIBUIDO, NULL, NULL, 1, ID_LOTE_VALIDADE, USER,
       ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO, IMPORTACAO_REMESSA
  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE{DE}
 WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE
   AND SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_LIDO)";

// Replication mode brackets every write of box rows on the sides named, and
// is switched off again before an error goes on.
QString comReplicacao(const QString& escrita, bool local, bool master) {
    QString liga, desliga;
    if (local) {
        liga += QLatin1String("    ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE;\n");
        desliga += QLatin1String("    ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE;\n");
    }
    if (master) {
        liga += QLatin1String("    ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;\n");
        desliga += QLatin1String("    ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n");
    }
    return QStringLiteral("DECLARE\n  vExiste NUMBER;\nBEGIN\n  BEGIN\n") + liga + escrita + desliga +
           QStringLiteral("  EXCEPTION\n    WHEN OTHERS THEN\n") + desliga + QStringLiteral("      RAISE;\n  END;\nEND;");
}

const QString kLocal = QStringLiteral("LOCAL");
const QString kRemoto = QStringLiteral("REMOTO");

QString sufixo(const QString& link) { return link == kRemoto ? QStringLiteral("@MASTER") : QString(); }

// The same statement on the master database: every table it names is read through the link MASTER.
QString naMaster(const QString& sql) {
    static const QRegularExpression tabela(QStringLiteral("\\b(ZELTA(?:_[A-Z]+)?\\.[A-Z_0-9]+)\\b(?![.(@])"));
    return QString(sql).replace(tabela, QStringLiteral("\\1@MASTER"));
}

QString doLado(const char* sql, const QString& link) {
    return link == kRemoto ? naMaster(QString::fromUtf8(sql)) : QString::fromUtf8(sql);
}

// The move of one box (placeholders :ID_ITEM_PEDIDO_LOTE, :SEQ_ITEM_PEDIDO_DESTINO
// and the item it was read under, :SEQ_ITEM_PEDIDO_LIDO) between the two sides.
// Only a box still under that item moves: one another clerk moved meanwhile
// stays where he put it.
QString comandoMove(const QString& linkFonte, const QString& linkAlvo) {
    // A box gone from the source, or moved by another clerk meanwhile, stops the move.
    const QString alterado = QStringLiteral(
        "    IF SQL%ROWCOUNT = 0 THEN\n"
        "      SELECT COUNT(*) INTO vExiste FROM ZELTA_VEN.ITEM_PEDIDO_LOTE%1 WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
        "      IF vExiste = 0 THEN\n"
        "        RAISE_APPLICATION_ERROR(-20001, '%2');\n"
        "      END IF;\n"
        "      RAISE_APPLICATION_ERROR(-20001, '%3');\n"
        "    END IF;\n")
                                 .arg(sufixo(linkFonte), db::UpdateSQL::kRegistroExcluido, db::UpdateSQL::kRegistroAlterado);
    if (linkFonte == linkAlvo) {
        const QString lado = sufixo(linkAlvo);
        const QString repoe =
            QStringLiteral("    UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE%1 SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO\n"
                           "     WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE AND SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_LIDO;\n")
                .arg(lado) +
            alterado +
            QStringLiteral("    ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO%1(:ID_ITEM_PEDIDO_LOTE);\n").arg(lado);
        // On the local database alone nothing is replicated.
        if (linkAlvo == kLocal) return QStringLiteral("DECLARE\n  vExiste NUMBER;\nBEGIN\n") + repoe + QStringLiteral("END;");
        return comReplicacao(repoe, false, true);
    }
    const QString copia = QString::fromUtf8(kSqlCopiaCaixa)
                              .replace(QLatin1String("{PARA}"), sufixo(linkAlvo))
                              .replace(QLatin1String("{DE}"), sufixo(linkFonte));
    return comReplicacao(QStringLiteral("    ") + copia + QStringLiteral(";\n") + alterado +
                             QStringLiteral("    DELETE FROM ZELTA_VEN.ITEM_PEDIDO_LOTE%1 WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n")
                                 .arg(sufixo(linkFonte)),
                         true, true);
}

// Opens a lookup on the master database; false, and nothing open, where the
// installation has no master (the link is not configured).
bool abreNaMaster(db::Query& q, const char* sql, db::Query::Binds binds) {
    try {
        q.open(naMaster(QString::fromUtf8(sql)), binds);
        return true;
    } catch (const db::DatabaseError& e) {
        if (e.oraCode() != 2019) throw;
        return false;
    }
}

const QString kRestaram = QStringLiteral(
    "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
    "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" de todos os Pedidos de Destino");

using ui::typedNumber;

QString codigo(const QLineEdit* campo) {
    const QString t = campo->text().trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

void erro(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK); }

QToolButton* botao(const char* nome, const QString& texto, const QString& dica, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setMinimumWidth(44);
    return b;
}

} // namespace

// The order edits lose their focus while the window is taken down: their exit
// handlers must not run on a window that is already half gone.
TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() {
    if (nedtPedOrigem) QObject::disconnect(nedtPedOrigem, nullptr, this, nullptr);
    if (nedtPedDestino) QObject::disconnect(nedtPedDestino, nullptr, this, nullptr);
}

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* owner)
    : TF_Single_Form(owner), Q_Origem(DataBaseName(), QStringLiteral("Q_Origem")),
      Q_Destino(DataBaseName(), QStringLiteral("Q_Destino")), DS_Origem(QStringLiteral("DS_Origem"), &Q_Origem),
      DS_Destino(QStringLiteral("DS_Destino"), &Q_Destino) {
    setObjectName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    setCaption(QStringLiteral("Exportação de Produtos Expedidos"));
    for (db::Query* q : {&Q_Origem, &Q_Destino}) {
        q->sql().setText(QString::fromUtf8(kSqlCaixas));
        q->afterOpen = [this](db::DataSet&) { HabilitaBotoesTransferencia(); };
        q->afterClose = [this](db::DataSet&) { HabilitaBotoesTransferencia(); };
    }
    montaTela();
    fireCreate();
}

void TF_ExportacaoProdutosExpedidos::montaTela() {
    auto* corpo = new QHBoxLayout;
    const auto lado = [this](const QString& titulo, QLineEdit*& pedido, QLabel*& cliente, QLineEdit*& item,
                             QLabel*& produto, ui::DataGrid*& grade, db::DataSource& fonte, const char* sufixo) {
        auto* grupo = new QGroupBox(titulo, this);
        grupo->setObjectName(QStringLiteral("grp") + QString::fromLatin1(sufixo));
        auto* v = new QVBoxLayout(grupo);
        auto* campos = new QGridLayout;
        pedido = new QLineEdit(grupo);
        pedido->setObjectName(QStringLiteral("nedtPed") + QString::fromLatin1(sufixo));
        cliente = new QLabel(QStringLiteral("-"), grupo);
        cliente->setObjectName(QStringLiteral("lblCliente") + QString::fromLatin1(sufixo));
        item = new QLineEdit(QStringLiteral("0"), grupo);
        item->setObjectName(QStringLiteral("nedtItem") + QString::fromLatin1(sufixo));
        produto = new QLabel(QStringLiteral("<Todos>"), grupo);
        produto->setObjectName(QStringLiteral("lblProduto") + QString::fromLatin1(sufixo));
        campos->addWidget(new QLabel(QStringLiteral("Pedido"), grupo), 0, 0);
        campos->addWidget(pedido, 0, 1);
        campos->addWidget(cliente, 0, 2);
        campos->addWidget(new QLabel(QStringLiteral("Item"), grupo), 1, 0);
        campos->addWidget(item, 1, 1);
        campos->addWidget(produto, 1, 2);
        campos->setColumnStretch(2, 1);
        v->addLayout(campos);
        grade = new ui::DataGrid(QStringLiteral("grd") + QString::fromLatin1(sufixo), grupo);
        grade->setDataSource(&fonte);
        grade->setReadOnly(true);
        grade->setMultiSelect(true);
        const struct {
            const char* campo;
            const char* titulo;
            int largura;
        } colunas[] = {{"NUMERO_CAIXA", "Número Caixa", 100}, {"PRODUTO", "Produto", 150}, {"DATA_PRODUCAO", "Data Produção", 80},
                       {"PESO", "Peso", 55},                  {"QUANTIDADE", "Qtde", 40},   {"SIF", "SIF", 45},
                       {"ID_ITEM_PEDIDO_LOTE", "Seq Item Lote", 75}};
        for (const auto& c : colunas)
            grade->addColumn(QString::fromLatin1(c.campo), QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        v->addWidget(grade, 1);
        return grupo;
    };
    corpo->addWidget(lado(QStringLiteral(" Origem "), nedtPedOrigem, lblClienteOrigem, nedtItemOrigem, lblProdutoOrigem,
                          grdOrigem, DS_Origem, "Origem"),
                     1);
    auto* meio = new QVBoxLayout;
    meio->addStretch();
    btnOrigemDestino = botao("btnOrigemDestino", QStringLiteral(">"), QStringLiteral("Insere o registro selecionado"), this);
    btnOrigemDestinoTodos = botao("btnOrigemDestinoTodos", QStringLiteral(">>"), QStringLiteral("Insere todos registros"), this);
    btnDestinoOrigem = botao("btnDestinoOrigem", QStringLiteral("<"), QStringLiteral("Retorna o registro selecionado"), this);
    btnDestinoOrigemTodos = botao("btnDestinoOrigemTodos", QStringLiteral("<<"), QStringLiteral("Retorna todos registros"), this);
    for (QToolButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos}) meio->addWidget(b);
    meio->addStretch();
    corpo->addLayout(meio);
    corpo->addWidget(lado(QStringLiteral(" Destino "), nedtPedDestino, lblClienteDestino, nedtItemDestino, lblProdutoDestino,
                          grdDestino, DS_Destino, "Destino"),
                     1);
    ClientLayout()->addLayout(corpo, 1);

    ui::bindClick(btnOrigemDestino, this, [this](QObject*) { move(true, false); });
    ui::bindClick(btnOrigemDestinoTodos, this, [this](QObject*) { move(true, true); });
    ui::bindClick(btnDestinoOrigem, this, [this](QObject*) { move(false, false); });
    ui::bindClick(btnDestinoOrigemTodos, this, [this](QObject*) { move(false, true); });
    const auto saida = [this](QLineEdit* campo, bool (TF_ExportacaoProdutosExpedidos::*acao)()) {
        ui::connect(campo, &QLineEdit::editingFinished, this, [this, campo, acao] {
            if (campo->isEnabled() && !campo->isReadOnly()) (this->*acao)();
        });
    };
    saida(nedtPedOrigem, &TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit);
    saida(nedtPedDestino, &TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit);
    saida(nedtItemOrigem, &TF_ExportacaoProdutosExpedidos::nedtItemOrigemExit);
    saida(nedtItemDestino, &TF_ExportacaoProdutosExpedidos::nedtItemDestinoExit);
    resize(980, 520);
}

double TF_ExportacaoProdutosExpedidos::pedidoOrigem() const { return typedNumber(nedtPedOrigem); }
double TF_ExportacaoProdutosExpedidos::pedidoDestino() const { return typedNumber(nedtPedDestino); }

bool TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit() {
    const double pedido = pedidoOrigem();
    if (pedido == 0) {
        lblClienteOrigem->setText(QStringLiteral("-"));
    } else if (pedido != pedidoOrigemAntigo) {
        Q_Origem.close();
        db::Query q(DataBaseName());
        const db::Query::Binds chave{{QStringLiteral("PEDIDO"), pedido},
                                     {QStringLiteral("CANCELAMENTO"), executandoCancelamentoNFe || executandoDevolucao ? 1 : 0}};
        q.open(QString::fromUtf8(kSqlPedidoOrigem), chave);
        link_PedidoOrigem = kLocal;
        if (q.isEmpty()) {
            if (!abreNaMaster(q, kSqlPedidoOrigem, chave) || q.isEmpty()) {
                lblClienteOrigem->clear();
                erro(QStringLiteral("Pedido Inexistente ou já Faturado!"));
                nedtPedOrigem->setFocus();
                return false;
            }
            link_PedidoOrigem = kRemoto;
        }
        lblClienteOrigem->setText(q.fieldByName("RAZAO_SOCIAL").asString());
        // A goods return moves whole orders: the order's boxes come with it.
        if (executandoDevolucao && !abreItens(true)) return false;
    }
    pedidoOrigemAntigo = pedido;
    return true;
}

bool TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit() {
    const double pedido = pedidoDestino();
    if (pedido == 0) {
        lblClienteDestino->setText(QStringLiteral("-"));
    } else if (pedido != pedidoDestinoAntigo) {
        Q_Destino.close();
        db::Query q(DataBaseName());
        q.open(QString::fromUtf8(kSqlPedidoDestino), {{QStringLiteral("PEDIDO"), pedido}});
        link_PedidoDestino = kLocal;
        if (q.isEmpty()) {
            if (!abreNaMaster(q, kSqlPedidoDestino, {{QStringLiteral("PEDIDO"), pedido}}) || q.isEmpty()) {
                lblClienteDestino->clear();
                erro(QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
                nedtPedDestino->setFocus();
                return false;
            }
            link_PedidoDestino = kRemoto;
        }
        lblClienteDestino->setText(q.fieldByName("RAZAO_SOCIAL").asString());
    }
    if (pedido == pedidoOrigem()) {
        erro(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
        nedtPedDestino->setFocus();
        return false;
    }
    if (executandoDevolucao && pedido != pedidoDestinoAntigo && !abreItens(false)) return false;
    pedidoDestinoAntigo = pedido;
    return true;
}

bool TF_ExportacaoProdutosExpedidos::origemComSimilarOuComposto() const {
    const double pedido = pedidoOrigem();
    return db::Query::scalar(QString::fromUtf8(kSqlComposto), {{QStringLiteral("PEDIDO"), pedido}}, 0).toInt() == 1 ||
           db::Query::scalar(QString::fromUtf8(kSqlSimilar), {{QStringLiteral("PEDIDO"), pedido}}, 0).toInt() > 0;
}

bool TF_ExportacaoProdutosExpedidos::abreItens(bool origem) {
    const double pedido = origem ? pedidoOrigem() : pedidoDestino();
    if (pedido == 0) return true;
    QLineEdit* campo = origem ? nedtItemOrigem : nedtItemDestino;
    QLabel* rotulo = origem ? lblProdutoOrigem : lblProdutoDestino;
    double& escolhido = origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    const QString cod = codigo(campo);
    db::Query itens(DataBaseName());
    const db::Query::Binds chave{{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("CODIGO"), cod}};
    itens.open(QString::fromUtf8(kSqlItem), chave);
    // A local destination order without items still counts as local for all its products.
    QString lado = kLocal;
    if (itens.isEmpty() && !(!origem && cod == u"0" && link_PedidoDestino == kLocal)) {
        if (abreNaMaster(itens, kSqlItem, chave) && !itens.isEmpty()) lado = kRemoto;
    }
    if (cod != u"0") {
        if (itens.isEmpty()) {
            rotulo->clear();
            erro(QStringLiteral("Item Pedido inexistente!"));
            campo->setFocus();
            return false;
        }
        rotulo->setText(itens.fieldByName("DESCRICAO").asString());
        escolhido = itens.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asFloat();
    } else {
        // All of an origin made of composed or similar products cannot move at once: each box needs its own item.
        if (origem && !vDesfazerTransferenciaPedido) {
            const char* recusa = db::Query::scalar(doLado(kSqlComposto, lado), {{QStringLiteral("PEDIDO"), pedido}}, 0).toInt() == 1
                ? "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"
                : db::Query::scalar(doLado(kSqlSimilar, lado), {{QStringLiteral("PEDIDO"), pedido}}, 0).toInt() > 0
                ? "O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"
                : nullptr;
            if (recusa) {
                rotulo->clear();
                erro(QString::fromUtf8(recusa));
                campo->setFocus();
                return false;
            }
        }
        rotulo->setText(QStringLiteral("<Todos>"));
        escolhido = 0;
    }
    db::Query& lista = origem ? Q_Origem : Q_Destino;
    lista.close();
    lista.sql().setText(doLado(kSqlCaixas, lado));
    (origem ? linkListaOrigem : linkListaDestino) = lado;
    lista.paramByName(QStringLiteral("PEDIDO")).setValue(pedido);
    lista.paramByName(QStringLiteral("CODIGO")).setAsString(cod);
    lista.open();
    if (origem && isVisible() && nedtPedDestino->isEnabled()) nedtPedDestino->setFocus();
    return true;
}

bool TF_ExportacaoProdutosExpedidos::nedtItemOrigemExit() { return abreItens(true); }
bool TF_ExportacaoProdutosExpedidos::nedtItemDestinoExit() { return abreItens(false); }

void TF_ExportacaoProdutosExpedidos::HabilitaBotoesTransferencia() {
    if (!btnOrigemDestino) return;
    const bool origem = Q_Origem.active() && !Q_Origem.isEmpty() && Q_Destino.active();
    const bool destino = Q_Destino.active() && !Q_Destino.isEmpty() && Q_Origem.active();
    btnOrigemDestino->setEnabled(origem);
    btnOrigemDestinoTodos->setEnabled(origem);
    btnDestinoOrigem->setEnabled(destino);
    btnDestinoOrigemTodos->setEnabled(destino);
}

void TF_ExportacaoProdutosExpedidos::move(bool daOrigem, bool todos) {
    nTodos = todos ? (daOrigem ? 1 : 2) : 0;
    if (!todos || !executandoCancelamentoNFe) {
        const QString pergunta = todos
            ? QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?")
            : QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido "
                             "origem/destino ?");
        if (ui::Dialogs::messageBox(pergunta, QStringLiteral(".:: Confirmação ::."), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return;
    }
    if (daOrigem)
        TransfereCaixas(Q_Origem, *grdOrigem, todos, linkListaOrigem, linkListaDestino, nSeqItemPedidoDestino, pedidoDestino(),
                        pedidoOrigem());
    else
        TransfereCaixas(Q_Destino, *grdDestino, todos, linkListaDestino, linkListaOrigem, nSeqItemPedidoOrigem, pedidoOrigem(),
                        pedidoDestino());
}

void TF_ExportacaoProdutosExpedidos::TransfereCaixas(db::Query& fonte, ui::DataGrid& grade, bool todos, const QString& linkFonte,
                                                     const QString& linkAlvo, double itemAlvo, double pedidoAlvo,
                                                     double pedidoFonte) {
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    if (!fonte.active() || fonte.isEmpty()) {
        if (!vDesfazerTransferenciaPedido) erro(QStringLiteral("Nenhum Registro encontrado para transferir !"));
        return;
    }
    if (nSeqItemPedidoOrigem != 0 && nSeqItemPedidoDestino == 0) return erro(QStringLiteral("Selecione o item de destino!"));
    if (todos) grade.selectAll();
    const QList<db::Bookmark> selecionadas = grade.selectedBookmarks();
    if (selecionadas.isEmpty())
        return erro(QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    if (pedidoFonte == 0) return erro(QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"));
    if (pedidoAlvo == 0) return erro(QStringLiteral("É necessário selecionar o pedido para onde serão movidas as etiquetas !"));
    if (!executandoDevolucao && !executandoCancelamentoNFe &&
        db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                          {{QStringLiteral("PEDIDO"), pedidoFonte}})
                .toString() == u"F")
        return erro(QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));

    // The boxes as they were before the move, for the label control.
    struct Caixa {
        QString numero;
        double id = 0, item = 0, produto = 0;
    };
    QList<Caixa> caixas;
    for (const db::Bookmark& b : selecionadas) {
        fonte.gotoBookmark(b);
        caixas.append({fonte.fieldByName("NUMERO_CAIXA").asString(),
                       fonte.fieldByName("ID_ITEM_PEDIDO_LOTE").asFloat(),
                       fonte.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asFloat(),
                       fonte.fieldByName("SEQUENCIAL_PRODUTO").asFloat()});
    }
    const auto reabre = [this] {
        for (db::Query* q : {&Q_Origem, &Q_Destino})
            if (q->active()) {
                q->close();
                q->open();
            }
    };
    try {
        db::Transaction t(fonte.database());
        const QString comando = comandoMove(linkFonte, linkAlvo);
        QStringList semItem;
        QSet<double> origens, destinos;
        for (const Caixa& c : caixas) {
            // The box leaves the source order's reception consistency whether it moves or not.
            db::Query apaga(DataBaseName());
            apaga.sql().setText(QString::fromUtf8(kSqlApagaConsistencia));
            apaga.paramByName(QStringLiteral("PEDIDO")).setValue(pedidoFonte);
            apaga.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(c.numero);
            apaga.execSql();
            const QVariant item = db::Query::scalar(doLado(kSqlItemDestino, linkAlvo),
                                                    {{QStringLiteral("PEDIDO"), pedidoAlvo},
                                                     {QStringLiteral("ITEM"), itemAlvo},
                                                     {QStringLiteral("PRODUTO"), c.produto}});
            if (item.isNull()) {
                const QString produto = db::Query::scalar(QStringLiteral("SELECT LPAD(CODIGO_PRODUTO, 8, '0') || ' - ' || DESCRICAO "
                                                                         "FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P"),
                                                          {{QStringLiteral("P"), c.produto}}, QString::number(c.produto, 'f', 0))
                                            .toString();
                if (semItem.isEmpty() || semItem.last() != produto) semItem << produto;
                continue;
            }
            // Only a box still under the item the grid showed it in moves: one
            // another clerk moved meanwhile stays where he put it.
            db::Query move(DataBaseName());
            move.sql().setText(comando);
            move.paramByName(QStringLiteral("SEQ_ITEM_PEDIDO_DESTINO")).setValue(item);
            move.paramByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE")).setValue(c.id);
            move.paramByName(QStringLiteral("SEQ_ITEM_PEDIDO_LIDO")).setValue(c.item);
            move.execSql();
            origens.insert(c.item);
            destinos.insert(item.toDouble());
        }
        for (double o : origens) InsereClausulaIn(1, o);
        for (double d : destinos) InsereClausulaIn(2, d);
        if (!destinos.isEmpty()) {
            db::Query atualiza(DataBaseName());
            // The target's items are brought up to date on the target's side; the
            // list of them is always the local selection.
            atualiza.sql().setText(QStringLiteral(
                "BEGIN\n"
                "  IF :ATUALIZA_ORIGEM = 1 THEN\n"
                "    FOR R IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1) LOOP\n"
                "      ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(R.NUMERO);\n"
                "    END LOOP;\n"
                "  END IF;\n"
                "  FOR R IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2) LOOP\n"
                "    UPDATE ZELTA_VEN.ITEM_PEDIDO%1 SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = R.NUMERO;\n"
                "    ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO%1(R.NUMERO);\n"
                "  END LOOP;\n"
                "END;").arg(sufixo(linkAlvo)));
            atualiza.paramByName(QStringLiteral("ATUALIZA_ORIGEM"))
                .setAsInteger(linkFonte == kLocal && !executandoDevolucao && !executandoCancelamentoNFe ? 1 : 0);
            atualiza.execSql();
        }
        if (semItem.isEmpty()) {
            // A selection records the box it ended on; a move of all records every box.
            const QList<Caixa> registradas = nTodos == 0 ? QList<Caixa>{caixas.last()} : caixas;
            for (const Caixa& c : registradas) {
                if (ExcluiControleEtiqueta(c.numero, pedidoFonte, pedidoAlvo)) continue;
                db::Query insere(DataBaseName());
                insere.sql().setText(QStringLiteral(
                    "INSERT INTO ZELTA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM,"
                    " SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)"
                    " VALUES (ZELTA_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL, :NUMERO_CAIXA, :ORIGEM, :DESTINO, :DATA, USER)"));
                insere.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(c.numero);
                insere.paramByName(QStringLiteral("ORIGEM")).setValue(pedidoFonte);
                insere.paramByName(QStringLiteral("DESTINO")).setValue(pedidoAlvo);
                insere.paramByName(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
                insere.execSql();
            }
        }
        t.commit();
        reabre();
        if (!semItem.isEmpty())
            ui::Dialogs::messageDlg(QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não "
                                                   "puderam ser transferidos.\r") +
                                        semItem.join(u'\r'),
                                    ui::mtInformation, ui::mbOK);
    } catch (const std::exception& e) {
        reabre();
        throw Exception(QString::fromUtf8(e.what()));
    }
}

bool TF_ExportacaoProdutosExpedidos::ExcluiControleEtiqueta(const QString& caixa, double origem, double destino) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO"
                          "  FROM ZELTA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = :CAIXA ORDER BY ID_CONTROLE_ETIQUETA"),
           {{QStringLiteral("CAIXA"), caixa}});
    if (q.isEmpty()) return false;
    const double o = q.fieldByName("SEQUENCIAL_PEDIDO_ORIGEM").asFloat();
    const double d = q.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asFloat();
    if (!((o == origem && d == destino) || (o == destino && d == origem))) return false;
    // Moving a box back between the same two orders undoes the earlier record.
    db::Query apaga(DataBaseName());
    apaga.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :ID"));
    apaga.paramByName(QStringLiteral("ID")).setValue(q.fieldByName("ID_CONTROLE_ETIQUETA").value());
    apaga.execSql();
    return true;
}

void TF_ExportacaoProdutosExpedidos::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    for (QToolButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos}) b->setEnabled(false);
    if (pedidoOrigem() != 0 && nedtPedOrigemExit()) nedtPedOrigem->setEnabled(false);
    if (pedidoDestino() != 0 && nedtPedDestinoExit()) nedtPedDestino->setEnabled(false);
    if (executandoDevolucao) HabilitaBotoesTransferencia();
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido) return;
    if (!vSimilarComposicao) {
        if (nedtItemOrigemExit() && Q_Origem.active() && !Q_Origem.isEmpty()) move(true, true);
        nedtItemDestinoExit();
        // The window only shows what moved.
        for (QWidget* w : std::initializer_list<QWidget*>{nedtItemOrigem, nedtItemDestino, btnOrigemDestino, btnOrigemDestinoTodos,
                                                           btnDestinoOrigem, btnDestinoOrigemTodos})
            w->setEnabled(false);
    }
}

void TF_ExportacaoProdutosExpedidos::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_Single_Form::FormClose(sender, action);
    vFinalizadaTransferencia = false;
    if (!executandoCancelamentoNFe || pedidoOrigem() <= 0) return;
    db::Query resto(DataBaseName());
    resto.sql().setText(doLado(kSqlCaixas, linkListaOrigem));
    resto.open({{QStringLiteral("PEDIDO"), pedidoOrigem()}, {QStringLiteral("CODIGO"), QStringLiteral("0")}});
    vFinalizadaTransferencia = resto.isEmpty();
}

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino) {
    if (AOrigem == 0 || ADestino == 0) return;
    executandoCancelamentoNFe = true;
    nedtPedOrigem->setText(QString::number(AOrigem, 'f', 0));
    nedtPedDestino->setText(QString::number(ADestino, 'f', 0));
    nedtItemOrigem->setText(QStringLiteral("0"));
    nedtItemDestino->setText(QStringLiteral("0"));
    vSimilarComposicao = origemComSimilarOuComposto();
    if (vDesfazerTransferenciaPedido) return;
    showModal();
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) {
    if (AOrigem == 0 || ADestino == 0) return true;
    vDesfazerTransferenciaPedido = true;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    FormShow(this);
    if (vSimilarComposicao) {
        const int caixas = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L"
                                                            " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO"
                                                            "   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"),
                                             {{QStringLiteral("PEDIDO"), ADestino}}, 0)
                               .toInt();
        if (caixas > 0) {
            erro(kRestaram);
            return false;
        }
        return true;
    }
    nedtItemOrigemExit();
    nedtItemDestinoExit();
    nTodos = 2;
    TransfereCaixas(Q_Destino, *grdDestino, true, linkListaDestino, linkListaOrigem, nSeqItemPedidoOrigem, AOrigem, ADestino);
    return true;
}

void RegistraTransferenciaExpedicaoShipping() {
    TTransferenciaExpedicao t;
    // Each call gets a window of its own, released also when the move fails.
    t.transferir = [](QWidget* dono, double origem, double destino) {
        TF_ExportacaoProdutosExpedidos janela(dono);
        janela.SetarPedidoOrigemDestino(origem, destino);
        return janela.vFinalizadaTransferencia;
    };
    t.desfazer = [](QWidget* dono, double origem, double destino) {
        TF_ExportacaoProdutosExpedidos janela(dono);
        return janela.DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
    };
    RegistraTransferenciaExpedicao(std::move(t));
}

} // namespace zelta
