/*
 * Collects the carrier, sender, cargo nature, weights and values for a load's selected invoices,
 * has the server generate their freight bills, then opens the freight-bill list. The constructor
 * only builds the controls; FormShow reads the company's parameter and, by it, shows one of two
 * group boxes and fills the weight and value fields. The exit handlers translate typed codes into
 * labels, and the lookup buttons write a code and then run the same handlers.
 * aceitaObsSubcontrato_ links TransportadoraExit, which sets it, to SpeedButton2Click, which tests
 * it before adding the transport observation.
 */
#include "billing/U_GerarFrete.h"

#include "billing/U_Fretes_CTRC.h"
#include "billing/PesquisaFrete.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Decimal.h"
#include "platform/core/Convert.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zelta {

using core::Decimal;

namespace {

// The load's orders selected under key 0 with their freight values and gross
// weights: a boxed item weighs its boxes plus each box's tare (the incoming
// batch's weighed tare, else the packaging's), an item without boxes its
// weight plus the packaging's tare per unit billed; carcasses ('CCO') carry
// no packaging.
const char* const kSqlFretePedidoAutomatico = R"(SELECT /*PRG #6631*/ X.*, COUNT(1) OVER () QUANTIDADE_PEDIDO,
       SUM(X.PESO_BRUTO) OVER () PESO_BRUTO_TOTAL, SUM(X.VALOR_FRETE) OVER () VALOR_FRETE_TOTAL
  FROM (SELECT R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL CLIENTE,
               C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE, NVL(P.VALOR_FRETE, 0) VALOR_FRETE,
               NVL((SELECT SUM(B.PESO_BRUTO) FROM (
                    SELECT I.SEQUENCIAL_PEDIDO,
                           NVL(L.PESO, 0) + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0,
                               DECODE(NVL(LE.TARA_TOTAL, 0), 0,
                                      NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(E.PESO, 0) +
                                      NVL(PR.TARA_PRODUCAO, 0), LE.TARA_TOTAL)) PESO_BRUTO
                      FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_PCP.LOTE_ENTRADA LE,
                           ZELTA_VEN.PRODUTO PR, ZELTA_VEN.EMBALAGEM E
                     WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
                       AND LE.ID_ITEM_PEDIDO_LOTE (+) = L.ID_ITEM_PEDIDO_LOTE
                       AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                       AND E.SEQUENCIAL_EMBALAGEM (+) = PR.SEQUENCIAL_EMBALAGEM
                    UNION ALL
                    SELECT I.SEQUENCIAL_PEDIDO,
                           NVL(I.QUANTIDADE_PESO, 0) + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0,
                               (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(E.PESO, 0) +
                                NVL(PR.TARA_PRODUCAO, 0)) * NVL(I.QUANTIDADE_FATURAR, 0)) PESO_BRUTO
                      FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR, ZELTA_VEN.EMBALAGEM E
                     WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L
                                        WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)
                       AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                       AND E.SEQUENCIAL_EMBALAGEM (+) = PR.SEQUENCIAL_EMBALAGEM) B
                 WHERE B.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) PESO_BRUTO
          FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C
         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
           AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND P.SEQUENCIAL_PEDIDO IN (SELECT K.NUMERO FROM ZELTA.CLAUSULA_IN K WHERE K.CHAVE = 0)
           AND C.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE) X
 ORDER BY X.NUMERO_PEDIDO)";

// Weight and quantity of an invoice's items; a cancelled or returned invoice adds nothing.
const char* const kSqlPeso = R"(SELECT /*PRG #6631*/ SUM(I.PESO) PESO_NOTA, SUM(I.QUANTIDADE) QTDE_ITENS
  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_MAT.NOTA_SAIDA N
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   AND N.SITUACAO NOT IN ('C', 'R'))";

// Text that doesn't parse as a number, an empty field included, counts as zero, so
// SpeedButton1Click can bind these fields without checking them first.
Decimal decimalDe(const QLineEdit* e) { return core::strToDecimalDef(e->text(), Decimal()); }
QString texto3(const Decimal& d) { return core::formatFloat(QStringLiteral("0.000"), d); }

QLineEdit* edit(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}
// A lookup button beside `campo`; F3 in the field clicks it.
ui::SpeedButton* botao(const char* nome, QWidget* pai, QLineEdit* campo) {
    ui::SpeedButton* b = BotaoPesquisa(nome, pai);
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    pesquisafrete::LigaF3(campo, b);
    return b;
}

QLabel* rotulo(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

TF_GerarFrete::TF_GerarFrete(const PedidoGerarFrete& pedido, QWidget* owner) : TF_Single_Form(owner), pedido_(pedido) {
    montaTela();
}

// Each field is created before its lookup button, because botao needs the field. The bindings at
// the end take the member pointers as they are at that moment, so a new control must be created
// before it is bound.
void TF_GerarFrete::montaTela() {
    setObjectName(QStringLiteral("F_GerarFrete"));
    setCaption(QStringLiteral("Gerar Frete"));
    auto* remetente = new QGroupBox(QStringLiteral("Remetente"), this);
    auto* fr = new QFormLayout(remetente);
    NumEdit1 = edit("NumEdit1", remetente);
    lblRemetente = rotulo("lblRemetente", remetente);
    lblUf = rotulo("lblUf", remetente);
    b_Entidade_Remetente = botao("b_Entidade_Remetente", remetente, NumEdit1);
    fr->addRow(QStringLiteral("Entidade"), LinhaControles(remetente, {NumEdit1, b_Entidade_Remetente}));
    fr->addRow(QString(), lblRemetente);
    fr->addRow(QStringLiteral("UF"), lblUf);
    ClientLayout()->addWidget(remetente);

    // Shown only in manual mode, yet its fields are filled and read in automatic mode too:
    // NumEdit4, NumEdit5, NumEdit6 and Edit1 hold the order totals and the load's carrier while
    // the box is hidden.
    GroupBox3 = new QGroupBox(QStringLiteral("Composição do Frete"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* f3 = new QFormLayout(GroupBox3);
    ZozazoRadioGroup1 = new QGroupBox(GroupBox3);
    ZozazoRadioGroup1->setObjectName(QStringLiteral("ZozazoRadioGroup1"));
    rbPago = new QRadioButton(QStringLiteral("Pago"), ZozazoRadioGroup1);
    rbAPagar = new QRadioButton(QStringLiteral("A Pagar"), ZozazoRadioGroup1);
    auto* quem = new QHBoxLayout(ZozazoRadioGroup1);
    quem->addWidget(rbPago);
    quem->addWidget(rbAPagar);
    f3->addRow(ZozazoRadioGroup1);
    NumEdit2 = edit("NumEdit2", GroupBox3);
    lblPreco = rotulo("lblPreco", GroupBox3);
    lblTipo = rotulo("lblTipo", GroupBox3);
    B_Cidade_Destino = botao("B_Cidade_Destino", GroupBox3, NumEdit2);
    f3->addRow(QStringLiteral("Preço Frete"), LinhaControles(GroupBox3, {NumEdit2, B_Cidade_Destino}));
    f3->addRow(lblPreco, lblTipo);
    NumEdit6 = edit("NumEdit6", GroupBox3);
    f3->addRow(QStringLiteral("Valor / Tonelada"), NumEdit6);
    NumEdit3 = edit("NumEdit3", GroupBox3);
    lblNatureza = rotulo("lblNatureza", GroupBox3);
    B_NaturezaCarga = botao("B_NaturezaCarga", GroupBox3, NumEdit3);
    f3->addRow(QStringLiteral("Natureza Carga"), LinhaControles(GroupBox3, {NumEdit3, B_NaturezaCarga, lblNatureza}));
    NumEdit4 = edit("NumEdit4", GroupBox3);
    NumEdit7 = edit("NumEdit7", GroupBox3);
    // Weight and item count come from the database and can't be typed over. NumEdit5 starts with
    // the same weight but stays editable, and both go to the server, as peso_nota and
    // considerar_peso.
    NumEdit4->setReadOnly(true);
    NumEdit7->setReadOnly(true);
    f3->addRow(QStringLiteral("Peso Notas"), NumEdit4);
    f3->addRow(QStringLiteral("Qtde Itens"), NumEdit7);
    NumEdit5 = edit("NumEdit5", GroupBox3);
    f3->addRow(QStringLiteral("Considerar Peso"), NumEdit5);
    Edit1 = edit("Edit1", GroupBox3);
    lblTransportadora = rotulo("lblTransportadora", GroupBox3);
    b_transportadora = botao("b_transportadora", GroupBox3, Edit1);
    f3->addRow(QStringLiteral("Transportadora"), LinhaControles(GroupBox3, {Edit1, b_transportadora}));
    f3->addRow(QString(), lblTransportadora);
    ClientLayout()->addWidget(GroupBox3);

    GroupBox4 = new QGroupBox(QStringLiteral("Composição do Frete"), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto* f4 = new QFormLayout(GroupBox4);
    cxRadioGroup1 = new QGroupBox(QStringLiteral("Tipo Frete"), GroupBox4);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    rbCarne = new QRadioButton(QStringLiteral("Carne"), cxRadioGroup1);
    rbFarinha = new QRadioButton(QStringLiteral("Farinha"), cxRadioGroup1);
    rbSebo = new QRadioButton(QStringLiteral("Sebo"), cxRadioGroup1);
    auto* tipo = new QHBoxLayout(cxRadioGroup1);
    for (QRadioButton* r : {rbCarne, rbFarinha, rbSebo}) tipo->addWidget(r);
    f4->addRow(cxRadioGroup1);
    NumEdit9 = edit("NumEdit9", GroupBox4);
    lblNatureza9 = rotulo("lblNatureza9", GroupBox4);
    SpeedButton4 = botao("SpeedButton4", GroupBox4, NumEdit9);
    f4->addRow(QStringLiteral("Natureza Carga"), LinhaControles(GroupBox4, {NumEdit9, SpeedButton4, lblNatureza9}));
    ClientLayout()->addWidget(GroupBox4);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(70);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Observações"), this));
    ClientLayout()->addWidget(Memo1);

    auto* gerar = AdicionaBotao(QStringLiteral("SpeedButton1"), QStringLiteral("Gerar Frete"));
    auto* padrao = AdicionaBotao(QStringLiteral("B_InsereObservacao"), QStringLiteral("Insere Observação Padrão (F8)"));
    auto* transporte = AdicionaBotao(QStringLiteral("SpeedButton2"), QStringLiteral("Insere Observação de Transporte"));
    ui::bindClick(gerar, this, [this](QObject*) { SpeedButton1Click(); });
    ui::bindClick(padrao, this, [this](QObject*) { B_InsereObservacaoClick(); });
    ui::bindClick(transporte, this, [this](QObject*) { SpeedButton2Click(); });
    // Wraps a member function as the exit handler of a field. editingFinished comes on Enter as
    // well as on loss of focus, but not after setText, so code that fills a field has to call the
    // handler itself, as FormShow and Aplica do.
    const auto saida = [this](QLineEdit* e, void (TF_GerarFrete::*h)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, h] { ui::runGuarded(this, [this, h] { (this->*h)(); }); });
    };
    saida(NumEdit1, &TF_GerarFrete::EntidadeExit);
    saida(NumEdit2, &TF_GerarFrete::PrecoExit);
    saida(Edit1, &TF_GerarFrete::TransportadoraExit);
    for (QLineEdit* e : {NumEdit3, NumEdit9})
        connect(e, &QLineEdit::editingFinished, this,
                [this, e] { ui::runGuarded(this, [this, e] { DescreveNatureza(e); }); });
    ui::bindClick(b_Entidade_Remetente, this, [this](QObject*) { b_Entidade_RemetenteClick(); });
    ui::bindClick(B_Cidade_Destino, this, [this](QObject*) { B_Cidade_DestinoClick(); });
    ui::bindClick(B_NaturezaCarga, this, [this](QObject*) { PesquisaNatureza(NumEdit3); });
    ui::bindClick(SpeedButton4, this, [this](QObject*) { PesquisaNatureza(NumEdit9); });
    ui::bindClick(b_transportadora, this, [this](QObject*) { b_transportadoraClick(); });
    // F8 in the observation inserts the default one.
    ui::ControlEvents::of(Memo1)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F8) return;
        key = 0;
        B_InsereObservacaoClick();
    };
}

// Runs the base class first, then loads in a fixed order: the mode, the totals, who pays, and last
// the sender. The mode must be known before the totals, because it decides where weight, value and
// carrier come from.
void TF_GerarFrete::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    // The default 0 covers a company with no row, NVL a null flag; both mean manual mode.
    automatico = db::Query::scalar(
                     QStringLiteral("SELECT /*PRG #6631*/ NVL(CALCULA_FRETE_AUTOMATICO, 0) FROM ZELTA_VEN.PARAMETROS "
                                    " WHERE CODIGO_EMPRESA = :E"),
                     {{QStringLiteral("E"), pedido_.empresa}}, 0)
                     .toInt() != 0;
    rbCarne->setChecked(true);
    Decimal peso, itens;
    if (automatico) {
        // Key 0 is emptied before it is filled, otherwise orders left from an earlier selection
        // could be added to the totals when they belong to the same load.
        LimpaClausulaIn(0);
        for (const PedidoGerarFrete::Nota& n : pedido_.notas) {
            db::Query q(DataBaseName());
            q.sql().setText(QString::fromLatin1(kSqlPeso));
            q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setValue(n.sequencialNotaSaida);
            q.open();
            // SUM over no rows still returns one row, holding nulls: a cancelled invoice, or one
            // without items, is skipped here. Only the quantity is read in this mode; the weight
            // comes from the orders below.
            if (!q.fields().value(1)->isNull()) itens += q.fields().value(1)->asDecimal();
            // Ids go as numbers; an invoice without order has none to add.
            if (!n.sequencialPedido.isNull()) InsereClausulaIn(0, n.sequencialPedido.toDouble());
        }
        // The order weights add packaging to the item weights. An item without boxes, with weight
        // 100, 5 units billed, EMBALAGEM_INDIVIDUAL 0.05, QUANTIDADE_EMBALAGEM 10, packaging
        // weight 0.8 and TARA_PRODUCAO 0.2, has a tare of 0.5 + 0.8 + 0.2 = 1.5 per unit, so it
        // adds 100 + 7.5 = 107.5. Two invoices of one order don't double it, as the key list is
        // only tested with IN.
        db::Query a(DataBaseName());
        a.sql().setText(QString::fromLatin1(kSqlFretePedidoAutomatico));
        a.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(pedido_.romaneio);
        a.open();
        if (!a.isEmpty()) {
            // The totals are window sums repeated on every row, so the first row is enough: orders
            // of 107.5 and 250 give 357.5 on both. With no matching order the weight stays zero,
            // and value and carrier are not filled.
            peso = a.fieldByName("PESO_BRUTO_TOTAL").asDecimal();
            NumEdit6->setText(core::formatFloat(QStringLiteral("0.00"),
                                                a.fieldByName("VALOR_FRETE_TOTAL").asDecimal()));
            Edit1->setText(a.fieldByName("SEQUENCIAL_TRANSPORTADORA").asString());
            TransportadoraExit();
        }
        GroupBox3->hide();
        GroupBox4->show();
    } else {
        for (const PedidoGerarFrete::Nota& n : pedido_.notas) {
            db::Query q(DataBaseName());
            q.sql().setText(QString::fromLatin1(kSqlPeso));
            q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setValue(n.sequencialNotaSaida);
            q.open();
            if (!q.fields().value(0)->isNull()) peso += q.fields().value(0)->asDecimal();
            if (!q.fields().value(1)->isNull()) itens += q.fields().value(1)->asDecimal();
        }
        GroupBox3->show();
        GroupBox4->hide();
    }
    NumEdit4->setText(texto3(peso));
    NumEdit5->setText(texto3(peso));
    NumEdit7->setText(texto3(itens));
    (pedido_.freteRomaneio == QLatin1String("E") ? rbPago : rbAPagar)->setChecked(true);
    // The sender is the entity whose CPF_CNPJ equals the company's CGC. MIN settles duplicates on
    // the lowest ID and returns a null row when nobody matches, hence the null test; then the
    // field stays open for typing or lookup.
    const QVariant remetente =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #6631*/ MIN(EN.ID_ENTIDADE) FROM ZELTA_VEN.ENTIDADE EN, "
                                         "       ZELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :E "
                                         "   AND EN.CPF_CNPJ = E.CGC"),
                          {{QStringLiteral("E"), pedido_.empresa}});
    if (remetente.isValid() && !remetente.isNull()) {
        NumEdit1->setText(remetente.toString());
        EntidadeExit();
        // A sender found this way is fixed: both the field and its lookup button are disabled,
        // since either could replace it. The value is still sent, because SpeedButton1Click reads
        // the text of a disabled field too.
        NumEdit1->setEnabled(false);
        NumEdit1->setStyleSheet(QStringLiteral("background: #f0f0f0;"));
        b_Entidade_Remetente->setEnabled(false);
    }
}

// Blank and 0 both mean no sender and clear the labels without a query. No message is shown for an
// unknown ID.
void TF_GerarFrete::EntidadeExit() {
    const QString id = NumEdit1->text().trimmed();
    if (id.isEmpty() || id == QLatin1String("0")) {
        lblRemetente->clear();
        lblUf->clear();
        return;
    }
    lblRemetente->setText(
        db::Query::scalar(QStringLiteral("SELECT NOME FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E"),
                          {{QStringLiteral("E"), id.toLongLong()}})
            .toString());
    // The UF is reached from the entity's client record through its CEP to the city. If several
    // client records share the entity, MIN brings them down to one: with SP and MG it shows MG.
    lblUf->setText(
        db::Query::scalar(
            QStringLiteral("SELECT MIN(CI.UF) FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CEP CE, ZELTA_FIN.CIDADE CI "
                           " WHERE C.ID_ENTIDADE = :E AND CE.CEP = C.CEP AND CI.CODIGO_CIDADE = CE.CODIGO_CIDADE"),
            {{QStringLiteral("E"), id.toLongLong()}})
            .toString());
}

// Fills the price's description, type and value from the code in NumEdit2. Clearing the code also
// sets the value back to zero, so no amount of a former price stays in NumEdit6.
void TF_GerarFrete::PrecoExit() {
    const QString id = NumEdit2->text().trimmed();
    if (id.isEmpty() || id == QLatin1String("0")) {
        lblPreco->clear();
        lblTipo->clear();
        NumEdit6->setText(ui::valueText(ui::ValueKind::Money, core::Decimal()));
        return;
    }
    db::Query p(DataBaseName());
    p.sql().setText(
        QStringLiteral("SELECT /*PRG #6631*/ COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE FROM ZELTA_PEC.PRECO_FRETE "
                       " WHERE ID_PRECO_FRETE = :P AND CODIGO_EMPRESA = :E"));
    p.paramByName(QStringLiteral("P")).setValue(id.toLongLong());
    p.paramByName(QStringLiteral("E")).setValue(pedido_.empresa);
    p.open();
    // A price row whose COMPLEMENTO_CIDADE is empty is refused like a missing one; since that
    // column feeds lblPreco, an accepted price has a text to show.
    if (p.isEmpty() || p.fields().value(0)->asString().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Código preço frete inválido!"), ui::mtError, ui::mbOK);
        NumEdit2->setFocus();
        return;
    }
    lblPreco->setText(p.fields().value(0)->asString());
    // TIPO_FRETE is used as an index, with slot 0 left blank: 2 gives FARINHA, while 0 or 4 fail
    // the range check and give an empty label. The numbering matches the tipo_frete that
    // SpeedButton1Click sends.
    static const char* const tipos[] = {"", "CARNE", "FARINHA", "SEBO"};
    const int t = p.fields().value(1)->asInteger();
    lblTipo->setText(t >= 1 && t <= 3 ? QString::fromLatin1(tipos[t]) : QString());
    NumEdit6->setText(core::formatFloat(QStringLiteral("0.00"), p.fields().value(2)->asDecimal()));
}

void TF_GerarFrete::TransportadoraExit() {
    const QString t = Edit1->text().trimmed();
    // Back to -1, meaning no carrier read, before anything can return early; otherwise the
    // permission of the former carrier would be applied to the new code. A 0 read below means the
    // carrier refuses the transport observation.
    aceitaObsSubcontrato_ = -1;
    lblTransportadora->clear();
    bool numero = false;
    const qlonglong codigo = t.toLongLong(&numero);
    if (t.isEmpty() || t == QLatin1String("0") || !numero) return;
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #6631*/ RAZAO_SOCIAL, NVL(ACEITA_OBS_SUBCONTRATO, 0) FROM ZELTA_VEN.TRANSPORTADORA "
        " WHERE CODIGO_TRANSPORTADORA = :T"));
    q.paramByName(QStringLiteral("T")).setValue(codigo);
    q.open();
    if (q.isEmpty()) return;
    lblTransportadora->setText(q.fields().value(0)->asString());
    aceitaObsSubcontrato_ = q.fields().value(1)->asInteger();
}

void TF_GerarFrete::B_InsereObservacaoClick() {
    const QString obs =
        db::Query::scalar(QStringLiteral("SELECT OBSERVACAO_CTRC FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                          {{QStringLiteral("E"), pedido_.empresa}})
            .toString();
    if (obs.isEmpty())
        return ui::Dialogs::messageDlg(QStringLiteral("Observação não cadastrada"), ui::mtError, ui::mbOK), void();
    // Replaces what the memo holds, whereas the transport observation is appended. The text is cut
    // to 200 characters: a stored default of 230 loses its last 30.
    Memo1->setPlainText(obs.left(200));
}

void TF_GerarFrete::SpeedButton2Click() {
    const QString t = Edit1->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe a Transportadora!"), ui::mtWarning, ui::mbOK);
        Edit1->setFocus();
        return;
    }
    if (aceitaObsSubcontrato_ == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Observação não permitida para esta Transportadora! "),
                                ui::mtInformation, ui::mbOK);
        Edit1->setFocus();
        return;
    }
    db::Query r(DataBaseName());
    r.sql().setText(QStringLiteral(
        "SELECT MARCA_VEICULO, PLACA_VEICULO, UF_PLACA FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"));
    r.paramByName(QStringLiteral("R")).setValue(pedido_.romaneio);
    r.open();
    // A load that isn't found yields empty strings, so the sentence is still built, with its
    // vehicle parts blank.
    const auto c = [&r](int i) { return r.isEmpty() ? QString() : r.fields().value(i)->asString(); };
    // The cut applies to old and new text together: with 150 characters already in the memo, only
    // the first 50 of the new sentence fit.
    Memo1->setPlainText((Memo1->toPlainText() + QStringLiteral("TRANSPORTE SUBCONTRATADO COM ") +
                         lblTransportadora->text() + QStringLiteral(", PROPRIETARIA DO VEICULO MARCA ") + c(0) +
                         QStringLiteral(", PLACA ") + c(1) + QStringLiteral(", UF ") + c(2))
                            .left(200));
}

void TF_GerarFrete::SpeedButton1Click() {
    // The carrier is checked first: a refusal leaves the selection of key 1 as it was.
    bool numero = false;
    // toLongLong reports failure for an empty field as well as for letters, so one flag covers
    // both, and nothing goes to the key list or the server before it passes.
    const qlonglong transportadora = Edit1->text().trimmed().toLongLong(&numero);
    if (!numero) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe a Transportadora!"), ui::mtWarning, ui::mbOK);
        Edit1->setFocus();
        return;
    }
    // Key 1 holds invoices and key 0 orders, so the two selections don't mix. The call below has
    // no parameter for the invoices; the selection has to be in place before it runs.
    LimpaClausulaIn(1);
    for (const PedidoGerarFrete::Nota& n : pedido_.notas) InsereClausulaIn(1, n.sequencialNotaSaida.toDouble());
    const auto numeroDe = [](const QLineEdit* e) {
        return e->text().trimmed().isEmpty() ? QVariant(0) : QVariant(e->text().trimmed().toLongLong());
    };
    db::Query q(DataBaseName());
    // One anonymous block generates the bills and commits, so they are stored before the list
    // opens, and an exception leaving GERAR_FRETE skips the COMMIT.
    q.sql().setText(
        QStringLiteral("BEGIN /*PRG #6631*/\n"
                       "  ZELTA_PEC.PKG_FRETE_CTRC.GERAR_FRETE(:sequencial_romaneio, :id_entidade_remetente, "
                       ":id_preco_frete, :id_natureza_carga,\n"
                       "    :quem_paga, :observacao, :sequencial_transportadora, :considerar_peso, :valor_frete, "
                       ":peso_nota, :tipo_frete);\n"
                       "  COMMIT;\nEND;"));
    const int tipo = rbSebo->isChecked() ? 3 : rbFarinha->isChecked() ? 2 : 1;
    // Names here must match the placeholders in the block, as binding goes by name and not by
    // position. Only the nature of cargo depends on the mode; the other values come from the same
    // controls in both.
    const std::pair<const char*, QVariant> valores[] = {
        {"sequencial_romaneio", pedido_.romaneio},
        {"id_entidade_remetente", numeroDe(NumEdit1)},
        {"id_preco_frete", numeroDe(NumEdit2)},
        {"id_natureza_carga", numeroDe(automatico ? NumEdit9 : NumEdit3)},
        {"quem_paga", rbPago->isChecked() ? 0 : 1},
        {"observacao", Memo1->toPlainText()},
        {"sequencial_transportadora", transportadora},
        {"considerar_peso", decimalDe(NumEdit5).toVariant()},
        {"valor_frete", decimalDe(NumEdit6).toVariant()},
        {"peso_nota", decimalDe(NumEdit4).toVariant()},
        {"tipo_frete", tipo}};
    for (const auto& [nome, valor] : valores) q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.execSql();
    {
        TF_Fretes_CTRC fretes;
        // F_Fretes_CTRC points at a local object, so it is valid only while the modal list runs
        // and is cleared before the object is destroyed. The inner block ends the list's life
        // before this window closes.
        F_Fretes_CTRC = &fretes;
        fretes.showModal();
        F_Fretes_CTRC = nullptr;
    }
    close();
}

} // namespace zelta

namespace zelta {

// --- Lookups ----------------------------------------------------------------------------------

namespace {
// The chosen code into the field, then its exit; nothing when cancelled.
void Aplica(QLineEdit* campo, const QVariant& escolhido, const std::function<void()>& saida) {
    // Focus returns to the field even after a cancelled search. A null choice leaves the old code
    // and its labels as they were.
    campo->setFocus();
    if (escolhido.isNull()) return;
    campo->setText(escolhido.toString());
    if (saida) saida();
}
} // namespace

void TF_GerarFrete::b_Entidade_RemetenteClick() {
    Aplica(NumEdit1, pesquisafrete::Pesquisa(pesquisafrete::SqlEntidades(QStringLiteral("/*PRG #6631*/")), 1, 2),
           [this] { EntidadeExit(); });
}

void TF_GerarFrete::B_Cidade_DestinoClick() {
    Aplica(
        NumEdit2,
        pesquisafrete::Pesquisa(pesquisafrete::SqlPrecosFrete(QStringLiteral("/*PRG #6631*/"), pedido_.empresa), 1, 2),
        [this] { PrecoExit(); });
}

void TF_GerarFrete::PesquisaNatureza(QLineEdit* campo) {
    Aplica(campo, pesquisafrete::Pesquisa(pesquisafrete::SqlNaturezasCarga(QStringLiteral("/*PRG #6631*/")), 1, 2),
           [this, campo] { DescreveNatureza(campo); });
}

void TF_GerarFrete::b_transportadoraClick() {
    // Offers only carriers that accept the subcontract observation. Another code can still be
    // typed or come from the load, which is why SpeedButton2Click tests the permission as well.
    // The name is compared in capitals, so :WordSearch matches only if it is in capitals too.
    Aplica(Edit1,
           pesquisafrete::PesquisaPalavra(
               QStringLiteral("SELECT /*PRG #6631*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_TRANSPORTADORA \"Código\" "
                              "  FROM ZELTA_VEN.TRANSPORTADORA WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch "
                              "   AND ACEITA_OBS_SUBCONTRATO = 1 ORDER BY RAZAO_SOCIAL"),
               2),
           [this] { TransportadoraExit(); });
}

void TF_GerarFrete::DescreveNatureza(QLineEdit* campo) {
    // NumEdit9 has its own label; any other field falls to lblNatureza, so a third nature field
    // would need a case here.
    QLabel* rotulo = campo == NumEdit9 ? lblNatureza9 : lblNatureza;
    bool numero = false;
    const qlonglong id = campo->text().trimmed().toLongLong(&numero);
    if (!numero || id == 0) return rotulo->clear();
    rotulo->setText(
        db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :N"),
                          {{QStringLiteral("N"), id}})
            .toString());
}

} // namespace zelta
