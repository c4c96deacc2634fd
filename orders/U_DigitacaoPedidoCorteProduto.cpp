// The cut of one order item: its checks, the write and the dialog around them.
#include "orders/U_DigitacaoPedidoCorteProduto.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QScopeGuard>

namespace zelta {

namespace {

// An item without a stored original quantity gets it rebuilt from what is left plus what was cut:
// 7 left and 3 cut give 10. Unit P is shown as KG, any other as UN.
const char* const kSqlItem = R"(SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.TIPO_UNIDADE_MEDIDA, NVL(I.QUANTIDADE, 0) QUANTIDADE,
       NVL(I.QUANTIDADE_ORIGINAL, NVL(I.QUANTIDADE, 0) + NVL(I.QUANTIDADE_CORTE, 0)) QUANTIDADE_ORIGINAL,
       NVL(I.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE, I.VALOR_UNITARIO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,
       DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') DESC_UNIDADE
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)";

// The first of the cut's two updates. The last condition lets it match only while the stored cut
// is still the one just read: if 3 was read and 5 is stored now, no row changes. GREATEST stops
// the quantity at zero.
const char* const kSqlCortaQuantidade = R"(UPDATE /*PRG #8960*/ ZELTA_VEN.ITEM_PEDIDO
   SET QUANTIDADE = GREATEST(NVL(QUANTIDADE, 0) - :QUANTIDADE_CORTAR, 0)
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
   AND NVL(QUANTIDADE_CORTE, 0) = :CORTE_LIDO)";

// Must run after the quantity update, as a statement of its own: EXPEDIDO looks at the quantity
// already reduced. Cutting 10 of 10 leaves 0 and sets it to 1; cutting 4 leaves 6 and sets it to
// 0. Cuts add up, while the justification, date and user are those of the latest one.
const char* const kSqlRegistraCorte = R"(UPDATE /*PRG #8960*/ ZELTA_VEN.ITEM_PEDIDO
   SET QUANTIDADE_RESGATADA = 0,
       DATA_CORTE = SYSDATE,
       USUARIO_CORTE = USER,
       QUANTIDADE_CORTE = NVL(QUANTIDADE_CORTE, 0) + :QUANTIDADE_CORTAR,
       JUSTIFICATIVA_CORTE = :JUSTIFICATIVA,
       EXPEDIDO = DECODE(QUANTIDADE, 0, 1, 0)
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)";

// Applied twice, while typing and again when the cut is made.
constexpr int kTamanhoJustificativa = 100;

// Binds the values by name, runs the statement and returns how many rows it changed. The quantity
// update depends on that count; the other callers ignore it.
qint64 executa(const char* sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromUtf8(sql));
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
    return q.rowsAffected();
}

} // namespace

namespace pedidos {

// Returns the first refusal that applies, and an empty message means the cut may go ahead. The
// limit is the original quantity less what was cut before: with 10 ordered and 3 cut, 7 passes and
// 7.001 is refused. A justification of blanks counts as missing, and that refusal alone asks for
// the focus.
RecusaCorte ValidaCorte(const core::Decimal& quantidade, const core::Decimal& original, const core::Decimal& jaCortado,
                        const QString& justificativa) {
    if (quantidade <= 0) return {QStringLiteral("A quantidade à cortar deve ser maior que zero!"), false, false};
    if (justificativa.trimmed().isEmpty()) return {QStringLiteral("A Justificativa deve ser preenchida!"), false, true};
    // Quantities keep three places: a cut of exactly what is left passes.
    if (quantidade.rounded(3) > (original - jaCortado).rounded(3))
        return {QStringLiteral("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade "
                               "Original do item do pedido!"),
                true, false};
    return {};
}

} // namespace pedidos

// Builds the form and then reads the item, which sets the labels and the decimals of the entry. An
// item that does not exist makes leItem throw, and so the constructor too.
TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(QWidget* owner, double sequencialItemPedido)
    : TF_Single_Form5(owner), sequencialItem_(sequencialItemPedido) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoCorteProduto"));
    setCaption(QStringLiteral("Cortar Produto do Pedido"));
    btnCortarProduto = AdicionaBotao(QStringLiteral("btnCortarProduto"), QStringLiteral("&Cortar Produto"),
                                     QStringLiteral("Cortar Produto"));
    ui::bindClick(btnCortarProduto, this, [this](QObject*) { btnCortarProdutoClick(); });
    auto* corte = new QAction(QStringLiteral("Cortar Produto"), this);
    corte->setObjectName(QStringLiteral("CortarProduto1"));
    // Qt does not support exceptions leaving a slot, so the cut runs inside runGuarded here and in
    // keyReleaseEvent.
    connect(corte, &QAction::triggered, this, [this] { ui::runGuarded(this, [this] { btnCortarProdutoClick(); }); });
    addAction(corte);

    auto* form = new QFormLayout;
    form->setContentsMargins(10, 10, 10, 10);
    form->setHorizontalSpacing(12);
    auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblProduto = rotulo("lblProduto");
    lblQuantidade = rotulo("lblQuantidade");
    lblValorUnitario = rotulo("lblValorUnitario");
    lblQuantidadeOriginal = rotulo("lblQuantidadeOriginal");
    lblQuantidadeCortada = rotulo("lblQuantidadeCortada");
    form->addRow(QStringLiteral("Produto"), lblProduto);
    form->addRow(QStringLiteral("Quantidade"), lblQuantidade);
    form->addRow(QStringLiteral("Valor Unitário"), lblValorUnitario);
    form->addRow(QStringLiteral("Quantidade Original"), lblQuantidadeOriginal);
    form->addRow(QStringLiteral("Quantidade Já Cortada"), lblQuantidadeCortada);
    nedtQtdeCortar = new QDoubleSpinBox(this);
    nedtQtdeCortar->setObjectName(QStringLiteral("nedtQtdeCortar"));
    nedtQtdeCortar->setRange(0, 999999999);
    nedtQtdeCortar->setGroupSeparatorShown(true);
    form->addRow(QStringLiteral("Quantidade à Cortar"), nedtQtdeCortar);
    mmJustificativa = new QPlainTextEdit(this);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    // Tab leaves the box instead of typing a tab into it.
    mmJustificativa->setTabChangesFocus(true);
    mmJustificativa->setFixedHeight(70);
    // The stored justification holds 100 characters: longer text is cut as it is typed.
    connect(mmJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mmJustificativa->toPlainText();
        if (t.size() <= kTamanhoJustificativa) return;
        // Setting the text would raise textChanged again, hence the blocker. It also puts the
        // cursor at the start, so the cursor is moved back to the end for the user to go on.
        const QSignalBlocker bloqueio(mmJustificativa);
        mmJustificativa->setPlainText(t.left(kTamanhoJustificativa));
        mmJustificativa->moveCursor(QTextCursor::End);
    });
    form->addRow(QStringLiteral("Justificativa"), mmJustificativa);
    ClientLayout()->addLayout(form);
    ClientLayout()->addStretch(1);
    resize(560, 300);
    leItem();
}

// Refreshes the labels and the stored quantities that ValidaCorte is given. It runs in the
// constructor, at each show and again just before a cut.
void TF_DigitacaoPedidoCorteProduto::leItem() {
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlItem), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItem_}});
    if (q.isEmpty()) throw Exception(QStringLiteral("O item do pedido não foi encontrado."));
    // Of the numbers read here, the unit price is the one the query may deliver as null; it then
    // becomes a default Decimal.
    auto num = [&q](const char* c) {
        const db::Field& f = q.fieldByName(c);
        return f.isNull() ? core::Decimal() : f.asDecimal();
    };
    // Items sold by weight are shown and entered with three decimals, all others as whole numbers;
    // the mask and the spin box must follow the same flag.
    porPeso_ = q.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == u"P";
    quantidade_ = num("QUANTIDADE");
    original_ = num("QUANTIDADE_ORIGINAL");
    cortada_ = num("QUANTIDADE_CORTE");
    const QString mascara = porPeso_ ? ui::valueMask(ui::ValueKind::Weight) : QStringLiteral("###,##0");
    const QString unidade = QLatin1Char(' ') + q.fieldByName("DESC_UNIDADE").asString();
    lblProduto->setText(q.fieldByName("CODIGO_PRODUTO").asString() + QStringLiteral(" - ") +
                        q.fieldByName("NOME").asString());
    lblQuantidade->setText(core::formatFloat(mascara, quantidade_) + unidade);
    lblValorUnitario->setText(ui::valueText(ui::ValueKind::UnitPrice, num("VALOR_UNITARIO")));
    lblQuantidadeOriginal->setText(core::formatFloat(mascara, original_) + unidade);
    lblQuantidadeCortada->setText(core::formatFloat(mascara, cortada_) + unidade);
    nedtQtdeCortar->setDecimals(porPeso_ ? 3 : 0);
    nedtQtdeCortar->setSuffix(unidade);
}

// Reads the item anew, as it may have changed since the dialog was built, and starts the entry at
// zero, a quantity the checks refuse.
void TF_DigitacaoPedidoCorteProduto::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    leItem();
    nedtQtdeCortar->setValue(0);
    nedtQtdeCortar->setFocus();
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick() {
    // The message box below runs an event loop, in which a key or the menu action could start a
    // second cut. The flag stops that, and its guard clears it on every way out, exceptions
    // included.
    if (!btnCortarProduto->isEnabled() || ocupado_) return;
    ocupado_ = true;
    auto libera = qScopeGuard([this] { ocupado_ = false; });
    // Takes over text still being typed, which value() would otherwise not include.
    nedtQtdeCortar->interpretText();
    // The editor holds a binary number: read back as the three places it shows.
    const core::Decimal q = core::Decimal::fromDouble(nedtQtdeCortar->value()).rounded(3);
    const QString justificativa = mmJustificativa->toPlainText().left(kTamanhoJustificativa);
    // Checked against the item as stored now: another clerk may have cut it meanwhile.
    leItem();
    const pedidos::RecusaCorte recusa = pedidos::ValidaCorte(q, original_, cortada_, justificativa);
    if (!recusa.mensagem.isEmpty()) {
        ui::Dialogs::messageDlg(recusa.mensagem, recusa.aviso ? ui::mtWarning : ui::mtInformation, ui::mbOK);
        if (recusa.foco) mmJustificativa->setFocus();
        return;
    }
    // This query serves to reach the database on which the transaction is opened.
    db::Query sessao(DataBaseName());
    db::Transaction transacao(sessao.database());
    // The cut of the item as just read: one another clerk made in between stops this one.
    db::requireWritten(executa(kSqlCortaQuantidade, {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItem_},
                                                     {QStringLiteral("QUANTIDADE_CORTAR"), q.toVariant()},
                                                     {QStringLiteral("CORTE_LIDO"), cortada_.toVariant()}}),
                       QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                       {{QStringLiteral("ITEM"), sequencialItem_}});
    {
        // The braces end the mode before the commit. The guard is created after the switch-on, so
        // a failed switch-on has nothing to undo.
        executa("BEGIN ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;", {});
        // Replication mode is a session flag: it must not outlive the cut, also when the write fails.
        auto desliga = qScopeGuard([] { executa("BEGIN ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;", {}); });
        // Needs no check of its own on the cut already stored: the first update holds the row's
        // lock until the transaction ends.
        executa(kSqlRegistraCorte, {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItem_},
                                    {QStringLiteral("QUANTIDADE_CORTAR"), q.toVariant()},
                                    {QStringLiteral("JUSTIFICATIVA"), justificativa}});
    }
    transacao.commit();
    // Set after the commit, so mrOk tells the caller that the cut is stored.
    setModalResult(ui::mrOk);
}

// Enter or Tab starts the cut once both entries are filled; until then the key just does its usual
// work. This is a trigger and not the check, which btnCortarProdutoClick makes against the stored
// item.
void TF_DigitacaoPedidoCorteProduto::keyReleaseEvent(QKeyEvent* event) {
    TF_Single_Form5::keyReleaseEvent(event);
    const int k = event->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Tab) return;
    nedtQtdeCortar->interpretText();
    if (nedtQtdeCortar->value() > 0 && !mmJustificativa->toPlainText().trimmed().isEmpty())
        ui::runGuarded(this, [this] { btnCortarProdutoClick(); });
}

} // namespace zelta
