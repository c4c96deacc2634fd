/*
 * Copies one stored payable title into a run of further instalments. Pure functions first plan the
 * due dates, numbers, values and cost shares; the window gathers the request from its boxes and
 * from the detail window's title query. The OK handler saves pending edits of the model, builds
 * the request, plans the list and hands it to the writer, which inserts titles and cost lines in a
 * single transaction. The copy is made in SQL from the stored row, so the model has to be in the
 * database before the writer runs. The window's mode is held in widget state: a label's visibility
 * marks a contract, and radio button ids choose term and origin.
 */
#include "payables/titles/U_GerarParcelasContasPagar.h"

#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_TitulosNota.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zelta {

namespace titulos_pagar {

// Month ends stay month ends: 30/04 plus one month is 30/05 by addMonths, then moved to 31/05
// because April has 30 days. A day that is not the last is only clamped, so 30/01 gives 28/02 in a
// common year.
QDate SomaMeses(const QDate& data, int meses) {
    QDate alvo = data.addMonths(meses); // a day the month lacks becomes its last
    if (data.day() == data.daysInMonth()) alvo = QDate(alvo.year(), alvo.month(), alvo.daysInMonth());
    return alvo;
}

// Splits the model's number at its first two separators into prefix, instalment and suffix, then
// counts on from the instalment. "123/1/A" with quantity 3 gives "123-2/A", "123-3/A" and
// "123-4/A": whichever separator the model used, the new numbers have a dash before the instalment
// and a slash before the suffix.
QStringList NumerosParcelas(const QString& numeroModelo, int quantidade, bool contrato) {
    QString copia = numeroModelo;
    // Slash and dash count as the same separator. The replacement is one character for one, so
    // positions found in the copy also hold in the original text.
    copia.replace(u'/', u'-');
    QString prefixo, parcela, sufixo;
    bool temSufixo = false;
    const qsizetype primeiro = copia.indexOf(u'-');
    if (primeiro < 0) {
        parcela = copia.trimmed();
    } else {
        prefixo = copia.left(primeiro);
        const qsizetype segundo = copia.indexOf(u'-', primeiro + 1);
        if (segundo < 0) {
            parcela = copia.mid(primeiro + 1).trimmed();
        } else {
            parcela = copia.mid(primeiro + 1, segundo - primeiro - 1).trimmed();
            // Taken from the original, not the copy, so slashes inside the suffix survive:
            // "10/1/A/B" keeps "A/B".
            sufixo = numeroModelo.mid(segundo + 1);
            temSufixo = true;
        }
    }
    // A blank instalment counts as number 1, so "123-" continues with "123-2".
    if (parcela.isEmpty()) parcela = QStringLiteral("1");
    bool inteiro = false;
    const qlonglong lido = parcela.toLongLong(&inteiro);
    // When the instalment is not a whole number the count restarts. In a contract the model itself
    // is the first instalment, so new ones begin at 2; otherwise they begin at 1. "123-X" gives
    // "123-2" or "123-1" respectively.
    qlonglong proximo = inteiro ? lido + 1 : (contrato ? 2 : 1);
    QStringList numeros;
    for (int i = 0; i < quantidade; ++i, ++proximo)
        numeros << prefixo + u'-' + QString::number(proximo) + (temSufixo ? u'/' + sufixo : QString());
    return numeros;
}

// Works without database or widgets: everything it needs comes in the request. The result is in
// instalment order, and the last entry is the one that absorbs any difference in value.
QList<Parcela> PlanejaParcelas(const PedidoParcelas& p) {
    // A contract's quantity includes the model, so 3 instalments mean 2 new titles; otherwise the
    // quantity is the number of new titles. A contract of 1, or a quantity of zero or less, yields
    // an empty list.
    const int novas = p.contrato ? p.quantidade - 1 : p.quantidade;
    QList<Parcela> parcelas;
    if (novas <= 0) return parcelas;
    const QStringList numeros = NumerosParcelas(p.numeroModelo, novas, p.contrato);
    // What the contract total leaves over when each instalment, the model included, has the
    // model's value. It may be negative: 100.00 against 3 of 33.34 leaves -0.02, so the last one
    // becomes 33.32.
    const core::Decimal diferencaContrato = p.valorContrato - p.valorModelo * core::Decimal(p.quantidade);
    QDate anterior = p.dataBase;
    core::Decimal jaGeradas;
    for (int i = 1; i <= novas; ++i) {
        Parcela parcela;
        switch (p.prazo) {
        // Counted from the previous due date, so the intervals add up: with 30 days the third
        // instalment falls 90 days after the base date.
        case PrazoParcelas::ProjecaoDias: parcela.vencimento = anterior.addDays(p.dias); break;
        // Counted from the base date, not from the previous due date, so a short month does not
        // shift the later ones: a base of 30/01 gives 28/02 and then 30/03.
        case PrazoParcelas::DiaFixo: parcela.vencimento = SomaMeses(p.dataBase, i); break;
        case PrazoParcelas::DataFixa: parcela.vencimento = p.dataBase; break;
        }
        anterior = parcela.vencimento;
        parcela.valor = p.valorModelo;
        // Forecasts keep the model's value throughout; otherwise only the last new instalment is
        // adjusted.
        if (!p.previsao && i == novas) {
            if (p.contrato) {
                parcela.valor = p.valorModelo + diferencaContrato;
            } else if (p.restanteNota) {
                const core::Decimal resta = *p.restanteNota - jaGeradas;
                // With 250.00 left on the note and a model of 100.00, three instalments become
                // 100.00, 100.00 and 50.00. When the earlier ones have already used up the
                // remainder, the last keeps the model's value instead of turning zero or negative.
                if (resta > 0) parcela.valor = resta;
            }
        }
        jaGeradas = jaGeradas + parcela.valor;
        parcela.numero = numeros[i - 1];
        parcelas << parcela;
    }
    return parcelas;
}

// Spreads a value over the cost lines in proportion to their amounts. The result has one entry per
// input line in the same order, which the writer relies on when it pairs shares with lines by
// index.
QList<core::Decimal> RateiaCusto(const QList<core::Decimal>& custos, const core::Decimal& valor) {
    const core::Decimal soma = core::Decimal::sum(custos);
    // With no lines, or amounts that sum to zero, there is no proportion to divide by, so the list
    // comes back unchanged.
    if (custos.isEmpty() || soma.isZero()) return custos;
    QList<core::Decimal> rateio;
    core::Decimal distribuido;
    for (qsizetype i = 0; i + 1 < custos.size(); ++i) {
        // Cut, not rounded, so the last line never goes below its own share.
        const core::Decimal parte = (custos[i] * valor / soma).truncated(2);
        rateio << parte;
        distribuido = distribuido + parte;
    }
    // The last line takes whatever truncation left, so the shares add up exactly to the value.
    // Costs of 60 and 40 on 33.33: the first is 19.998 cut to 19.99, the last 13.34. A single line
    // skips the loop and takes the whole value.
    rateio << valor - distribuido;
    return rateio;
}

} // namespace titulos_pagar

namespace {

using namespace titulos_pagar;

const char* const kSqlNovaChave = "select zelta_fin.sq_titulo_pagar.nextval sequencial from dual";
// NVL on both sides lets two titles without a supplier match each other; in Oracle a plain
// comparison of two nulls is not true, and the repeated number would go uncounted.
const char* const kSqlNumeroRepetido =
    "SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA "
    "   AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND NVL(CODIGO_FORNECEDOR, -1) = NVL(:FORNECEDOR, -1)";
// The sum covers every title stored for the note, the model included once it is saved, so the
// result is what remains for new instalments. The inner NVL turns a note with no titles into a sum
// of zero rather than a null result.
const char* const kSqlRestanteNota =
    "SELECT N.VALOR_TOTAL - NVL((SELECT SUM(T.VALOR) FROM ZELTA_FIN.TITULO_PAGAR T "
    "                             WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0) "
    "  FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA";
// A copy of the stored model with the instalment's own key, dates, value,
// number, origin, user and, for forecasts, emission date and collection place.
const char* const kSqlInsereParcela = R"(INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO_ORIGINAL,
       DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL,
       CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO,
       SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO,
       CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO,
       VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,
       CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC,
       TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO)
SELECT :NOVO, TO_DATE(:VENCIMENTO, 'DD/MM/YYYY'), TO_DATE(:VENCIMENTO, 'DD/MM/YYYY'), :VALOR, :NUMERO, :ORIGEM, UID, USER,
       DECODE(:PREVISAO, 1, :EMISSAO, T.DATA_EMISSAO), DECODE(:PREVISAO, 1, :EMPRESA_LOCAL, T.CODIGO_EMPRESA_LOCAL),
       T.CODIGO_EMPENHO, T.CODIGO_FORNECEDOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.TIPO_DESCONTO, T.DATA_DESCONTO,
       T.SEQUENCIAL_ESPECIE_TITULO, T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA, T.CODIGO_INDICE, T.NUMERO_TITULO_BANCO,
       T.CODIGO_OBJETO_CUSTO, T.CODIGO_BANCO, T.DESCONTO_DIARIO, T.SEQUENCIAL_NOTA_ENTRADA, T.JUROS_MULTA, T.JUROS_MORA,
       T.ID_CONTRATO, T.VALOR_JUROS, T.OBSERVACAO, T.MODALIDADE_PAGAMENTO, T.CAMPO_LIVRE, T.CODIGO_AGENCIA_FORNECEDOR,
       T.DIGITO_AGENCIA_FORNECEDOR, T.CODIGO_BANCO_FORNECEDOR, T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR,
       T.TIPO_DOCUMENTO, T.FINALIDADE_DOC, T.TIPO_CONTA, T.INSTRUCAO, T.CARTEIRA, T.FATOR_VENCIMENTO,
       T.DIGITO_CODIGO_BARRA, T.NOSSO_NUMERO
  FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :MODELO)";
// The order matters: the last line read is the one that receives the rounding difference in
// RateiaCusto.
const char* const kSqlCustosModelo =
    "SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR FROM ZELTA_FIN.CUSTO_TITULO_PAGAR "
    " WHERE SEQUENCIAL_TITULO_PAGAR = :MODELO ORDER BY ID_CUSTO_TITULO_PAGAR";
const char* const kSqlInsereCusto =
    "INSERT INTO ZELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, "
    "CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR) VALUES (ZELTA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :TITULO, :OBJETO, "
    ":EMPENHO, :ORIGEM, :HISTORICO, :VALOR)";

// The first column is the company code, which the search button's handler writes into the box.
const QString kEmpresasPermitidas = QStringLiteral(
    "SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" FROM ZELTA_FIS.EMPRESA E "
    " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS P)");

QString Moeda(const core::Decimal& v) { return ui::valueText(ui::ValueKind::Money, v); }

// A whole number typed in a box, or the conversion error.
int Inteiro(const QLineEdit* caixa) {
    bool ok = false;
    const int n = caixa->text().trimmed().toInt(&ok);
    // Blank text, decimals such as "3,5" and values beyond the int range all fail here. The
    // message quotes the text as typed, before trimming.
    if (!ok) throw Exception(QStringLiteral("'%1' não é um número inteiro válido.").arg(caixa->text()));
    return n;
}

// Builds a titled row of radio buttons and hands the button group back through the last parameter.
// The group box owns both the layout and the group, so they go when it goes.
QGroupBox* Grupo(QWidget* pai, const QString& nome, const QString& titulo, const QStringList& itens, QButtonGroup*& botoes) {
    auto* grupo = new QGroupBox(titulo, pai);
    grupo->setObjectName(nome);
    auto* linha = new QHBoxLayout(grupo);
    botoes = new QButtonGroup(grupo);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], grupo);
        // The id is the caption's position in the list. The handlers compare checkedId with these
        // numbers, and the OK handler casts one to PrazoParcelas, so reordering captions changes
        // their meaning.
        botoes->addButton(b, i);
        linha->addWidget(b);
    }
    return grupo;
}

} // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe, QWidget* owner)
    : TF_Single_Form(owner), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    setCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    auto* corpo = new QWidget(this);
    auto* campos = new QFormLayout(corpo);
    Edit1 = new QLineEdit(corpo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    campos->addRow(QStringLiteral("Parcelas"), Edit1);
    Label4 = new QLabel(QStringLiteral("Valor Parcela"), corpo);
    Label7 = new QLabel(corpo);
    Label7->setObjectName(QStringLiteral("Label7"));
    campos->addRow(Label4, Label7);
    Label6 = new QLabel(QStringLiteral("Valor Contrato"), corpo);
    Label5 = new QLabel(QStringLiteral("Valor Total Parcela"), corpo);
    Label8 = new QLabel(corpo);
    Label8->setObjectName(QStringLiteral("Label8"));
    campos->addRow(Label6, Label8);
    campos->addRow(Label5, new QWidget(corpo));

    ZozazoRadioGroup1 = Grupo(corpo, QStringLiteral("ZozazoRadioGroup1"), QStringLiteral("Prazo"),
                              {QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), QStringLiteral("Projeção Dias")}, prazo);
    campos->addRow(ZozazoRadioGroup1);
    cxDateEdit1 = new ui::DateEdit(QStringLiteral("cxDateEdit1"), corpo);
    edtDiaFixo = new QLineEdit(corpo);
    edtDiaFixo->setObjectName(QStringLiteral("edtDiaFixo"));
    Edit2 = new QLineEdit(QStringLiteral("30"), corpo);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto* caixas = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cxDateEdit1, edtDiaFixo, Edit2}) caixas->addWidget(w);
    campos->addRow(QStringLiteral("Vencimento"), caixas);

    cxRadioGroup1 = Grupo(corpo, QStringLiteral("cxRadioGroup1"), QStringLiteral("Origem"),
                          {QStringLiteral("Manter  Origem"), QStringLiteral("Previsão")}, origem);
    campos->addRow(cxRadioGroup1);
    Panel2 = new QWidget(corpo);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* previsao = new QFormLayout(Panel2);
    EditEmpresaLocal = new QLineEdit(Panel2);
    EditEmpresaLocal->setObjectName(QStringLiteral("EditEmpresaLocal"));
    B_Local = BotaoPesquisa("B_Local", Panel2);
    Label10 = new QLabel(Panel2);
    Label10->setObjectName(QStringLiteral("Label10"));
    auto* local = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{EditEmpresaLocal, B_Local, Label10}) local->addWidget(w);
    previsao->addRow(QStringLiteral("Local Cobrança"), local);
    cxDateEdit2 = new ui::DateEdit(QStringLiteral("cxDateEdit2"), Panel2);
    previsao->addRow(QStringLiteral("Emissão"), cxDateEdit2);
    campos->addRow(Panel2);
    ClientLayout()->addWidget(corpo, 1);

    B_OK = AdicionaBotao(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e fecha a tela"));

    // idClicked answers to clicks, not to setChecked, so code that selects a button must call the
    // handler or set the dependent widgets itself, as FormShow does.
    connect(prazo, &QButtonGroup::idClicked, this, [this](int) { ZozazoRadioGroup1Click(); });
    connect(origem, &QButtonGroup::idClicked, this, [this](int) { cxRadioGroup1Click(); });
    ui::bindExit(Edit1, this, &TF_GerarParcelasContasPagar::Edit1Exit);
    ui::bindExit(EditEmpresaLocal, this, &TF_GerarParcelasContasPagar::EditEmpresaLocalExit);
    ui::bindClick(B_Local, this, &TF_GerarParcelasContasPagar::B_LocalClick);
    ui::bindClick(B_OK, this, &TF_GerarParcelasContasPagar::B_OKClick);
    // F3 in the company box does the same as pressing the search button.
    ui::ControlEvents::of(EditEmpresaLocal)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        ui::performClick(B_Local);
    };
    resize(520, 360);
    // Called last, when all the widgets exist and their handlers are connected.
    fireCreate();
}

// The contract mode is the visibility of Label6, which the constructor leaves unhidden. isHidden
// looks only at an explicit hide; isVisible would also be false while the window itself is not on
// screen.
bool TF_GerarParcelasContasPagar::ModoContrato() const { return !Label6->isHidden(); }

// Normalises the quantity already in the box and resets origin and key each time the window is
// shown. The selected term is left alone, so only the boxes that belong to it are brought up to
// date.
void TF_GerarParcelasContasPagar::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    bool ok = false;
    // A comma is accepted as decimal separator and the count is rounded: "3,0" becomes 3. Text
    // that is not a number, or rounds to zero, leaves the box blank for the user to fill.
    const double contagem = Edit1->text().trimmed().replace(u',', u'.').toDouble(&ok);
    const qlonglong inteiro = ok ? qRound64(contagem) : 0;
    Edit1->setText(inteiro != 0 ? QString::number(inteiro) : QString());
    v_new_sequencial = 0;
    origem->button(0)->setChecked(true);
    Panel2->setVisible(false);
    ZozazoRadioGroup1Click();
}

// Shows only the box of the selected term; with none selected all three are hidden.
void TF_GerarParcelasContasPagar::ZozazoRadioGroup1Click() {
    const int modo = prazo->checkedId();
    cxDateEdit1->setVisible(modo == 0);
    edtDiaFixo->setVisible(modo == 1);
    Edit2->setVisible(modo == 2);
    // Each click on the fixed date reloads the model's original due date over anything typed. The
    // other terms leave the hidden date box as it is, and that matters because B_OKClick takes the
    // base date from it for every term.
    if (modo == 0 && detalhe_) {
        const db::Field& vencimento = detalhe_->MainTable->fieldByName("DATA_VENCIMENTO_ORIGINAL");
        cxDateEdit1->setDate(vencimento.isNull() ? QDate() : vencimento.asDateTime().date());
    }
}

// Choosing the forecast opens the panel and refills it from the title, replacing earlier typing.
// Going back only hides the panel; its values are still bound on insert but ignored there.
void TF_GerarParcelasContasPagar::cxRadioGroup1Click() {
    const bool previsao = origem->checkedId() == 1;
    Panel2->setVisible(previsao);
    if (!previsao || !detalhe_) return;
    db::DataSet& titulo = *detalhe_->MainTable;
    EditEmpresaLocal->setText(titulo.fieldByName("CODIGO_EMPRESA_LOCAL").asString());
    Label10->setText(titulo.fieldByName("RAZAO_SOCIAL_LOCAL").asString());
    const db::Field& emissao = titulo.fieldByName("DATA_EMISSAO");
    cxDateEdit2->setDate(emissao.isNull() ? QDate() : emissao.asDateTime().date());
}

void TF_GerarParcelasContasPagar::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::mtError, ui::mbOK);
        FocaControle(Edit1);
        return;
    }
    Label4->setVisible(true);
    if (ModoContrato() && detalhe_) Label8->setText(Moeda(detalhe_->Lista()->v_ValorContrato));
}

void TF_GerarParcelasContasPagar::B_LocalClick() {
    // The search window is shared through a global, created on first use and then kept.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    const QVariant codigo = F_PesquisaGlobal2->Open(kEmpresasPermitidas, 1, 1, 3, pgWordSearch);
    if (codigo.isNull()) return;
    EditEmpresaLocal->setText(codigo.toString());
    // Setting the text by code does not leave the box, so the exit handler is called directly to
    // fetch the company's name.
    EditEmpresaLocalExit();
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit() {
    const QString codigo = EditEmpresaLocal->text().trimmed();
    if (codigo.isEmpty()) return;
    Label10->setText(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("Razao_social"), QStringLiteral("CODIGO_EMPRESA"),
                                QString(), codigo)
                         .toString());
}

// Runs in a fixed order: parse the quantity, confirm, save the model, build the request, check it,
// plan, write. No instalment is written before all the checks have passed.
void TF_GerarParcelasContasPagar::B_OKClick() {
    const int quantidade = Inteiro(Edit1);
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma a criação das parcelas?"), ui::mtInformation, ui::mbYesNo) != ui::mrYes) {
        FocaControle(Edit1);
        return;
    }
    v_new_sequencial = 0;
    db::Query& modelo = detalhe_->Lista()->Q_TituloPagar;
    auto campo = [&modelo](const char* c) -> db::Field& { return modelo.fieldByName(c); };
    // The writer copies the row from the table, so edits still pending in the query would be
    // missing from the instalments. Saving here also puts the model's current value into the
    // note's remainder read below.
    if (detalhe_->AtivaOuDesativa && campo("DATA_BAIXA").isNull() &&
        (modelo.state() == db::State::Insert || modelo.state() == db::State::Edit))
        detalhe_->Grava();

    PedidoParcelas pedido;
    pedido.quantidade = quantidade;
    // With no button selected the term falls back to id 2, the projection in days. The enum's
    // values have to agree with the button ids.
    pedido.prazo = static_cast<PrazoParcelas>(prazo->checkedId() < 0 ? 2 : prazo->checkedId());
    pedido.dataBase = cxDateEdit1->date();
    // Read only for this term, so the content of the days box cannot stop the other two.
    if (pedido.prazo == PrazoParcelas::ProjecaoDias) pedido.dias = Inteiro(Edit2);
    pedido.contrato = ModoContrato();
    pedido.valorContrato = detalhe_->Lista()->v_ValorContrato;
    pedido.valorModelo = campo("VALOR").isNull() ? core::Decimal() : campo("VALOR").asDecimal();
    pedido.numeroModelo = campo("NUMERO_TITULO").asString();
    pedido.previsao = origem->checkedId() == 1;
    if (!campo("SEQUENCIAL_NOTA_ENTRADA").isNull()) {
        const QVariant resta = db::Query::scalar(QString::fromUtf8(kSqlRestanteNota),
                                                 {{QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
        // Stays unset when the title has no note or the query gives null; the last instalment then
        // keeps the model's value.
        if (!resta.isNull()) pedido.restanteNota = core::Decimal::fromVariant(resta);
    }
    if (!pedido.dataBase.isValid()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe a data base das parcelas!"), ui::mtError, ui::mbOK);
        // The date box is hidden unless the fixed date is selected, and a hidden control cannot
        // take the focus, so the quantity box gets it instead.
        FocaControle(cxDateEdit1->isVisible() ? static_cast<QWidget*>(cxDateEdit1) : Edit1);
        return;
    }

    // The checks that do not change from one instalment to the next.
    detalhe_->Verifica_Rateio();
    // For a forecast the insert takes the collection company and the emission date from this panel
    // rather than from the model, so both must be filled.
    if (pedido.previsao && EditEmpresaLocal->text().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar a Empresa Local!  "), ui::mtError, ui::mbOK);
        zelta::abort();
    }
    if (pedido.previsao && cxDateEdit2->isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar data de Emissão!  "), ui::mtError, ui::mbOK);
        zelta::abort();
    }

    const QList<Parcela> parcelas = PlanejaParcelas(pedido);
    // Ends without a message when nothing is left to create, for example a contract with quantity
    // 1.
    if (parcelas.isEmpty()) return;
    if (!pedido.previsao && !pedido.contrato && pedido.restanteNota) Label7->setText(Moeda(parcelas.last().valor));
    // False means only a repeated number; any other failure leaves as an exception and skips both
    // messages.
    if (!escreveParcelas(pedido, parcelas)) {
        ui::Dialogs::messageDlg(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, "
                                               "fornecedor, espécie e empresa!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    ui::Dialogs::messageDlg(QStringLiteral("Parcelas geradas com sucesso !"), ui::mtInformation, ui::mbOK);
    FocaControle(Edit1);
}

// Writes all the instalments or none. It returns true after the commit, false when a number
// already exists, and lets other errors through. v_new_sequencial holds the last new key on
// success and zero in the other cases.
bool TF_GerarParcelasContasPagar::escreveParcelas(const PedidoParcelas& pedido, const QList<Parcela>& parcelas) {
    db::Query& modelo = detalhe_->Lista()->Q_TituloPagar;
    const QVariant chaveModelo = modelo.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    const QString origemModelo = modelo.fieldByName("ORIGEM").asString();
    db::Query custos(DataBaseName());
    custos.open(QString::fromUtf8(kSqlCustosModelo), {{QStringLiteral("MODELO"), chaveModelo}});
    struct Custo {
        QVariant objeto, empenho, origem, historico;
        core::Decimal valor;
    };
    // The model's cost lines are held in memory because every instalment goes through them again
    // with its own value.
    QList<Custo> linhas;
    for (custos.first(); !custos.eof(); custos.next())
        linhas << Custo{custos.fieldByName("CODIGO_OBJETO_CUSTO").value(),
                        custos.fieldByName("CODIGO_EMPENHO").value(),
                        custos.fieldByName("ORIGEM").value(),
                        custos.fieldByName("ID_HISTORICO").value(),
                        custos.fieldByName("VALOR").isNull()
                            ? core::Decimal()
                            : custos.fieldByName("VALOR").asDecimal()};
    QList<core::Decimal> valoresModelo;
    for (const Custo& c : linhas) valoresModelo << c.valor;

    db::Query q(DataBaseName());
    double ultima = 0;
    try {
        db::Transaction transacao(q.database());
        // Every number is counted before the first write, in the write's own transaction.
        for (const Parcela& p : parcelas)
            if (db::Query::scalar(QString::fromUtf8(kSqlNumeroRepetido),
                                  {{QStringLiteral("NUMERO"), p.numero},
                                   {QStringLiteral("EMPRESA"), modelo.fieldByName("CODIGO_EMPRESA").value()},
                                   {QStringLiteral("ESPECIE"), modelo.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()},
                                   {QStringLiteral("FORNECEDOR"), modelo.fieldByName("CODIGO_FORNECEDOR").value()}},
                                  0)
                    .toInt() > 0) {
                v_new_sequencial = 0;
                // Leaves before the first insert, so one repeated number refuses the whole batch.
                return false;
            }
        for (const Parcela& p : parcelas) {
            v_numero_titulo = p.numero;
            // The key is drawn before the insert because the title and its cost lines both need
            // it. Oracle does not take sequence numbers back on rollback, so a refused batch can
            // leave gaps.
            const double chave = db::Query::scalar(QString::fromUtf8(kSqlNovaChave)).toDouble();
            q.sql().setText(QString::fromUtf8(kSqlInsereParcela));
            q.paramByName(QStringLiteral("NOVO")).setAsFloat(chave);
            // The text format must match the mask in the insert's TO_DATE. The same parameter
            // fills both the original and the current due date.
            q.paramByName(QStringLiteral("VENCIMENTO")).setAsString(p.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
            q.paramByName(QStringLiteral("VALOR")).setAsDecimal(p.valor);
            q.paramByName(QStringLiteral("NUMERO")).setAsString(p.numero);
            q.paramByName(QStringLiteral("ORIGEM")).setAsString(pedido.previsao ? QStringLiteral("P") : origemModelo);
            q.paramByName(QStringLiteral("PREVISAO")).setAsInteger(pedido.previsao ? 1 : 0);
            // Bound for every instalment, since the statement names the parameter in all cases;
            // its DECODE uses this date and the company below only when PREVISAO is 1.
            q.paramByName(QStringLiteral("EMISSAO")).setAsDateTime(QDateTime(cxDateEdit2->date(), QTime(0, 0)));
            q.paramByName(QStringLiteral("EMPRESA_LOCAL")).setValue(EditEmpresaLocal->text().trimmed().isEmpty()
                                                                        ? QVariant()
                                                                        : QVariant(EditEmpresaLocal->text().trimmed()));
            q.paramByName(QStringLiteral("MODELO")).setValue(chaveModelo);
            q.execSql();
            // A copy of the model as stored: one another clerk deleted meanwhile writes none.
            db::requireWritten(q,
                               QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :MODELO"),
                               {{QStringLiteral("MODELO"), chaveModelo}});
            // Shares are worked out from the model's amounts for each instalment, so an adjusted
            // last instalment still has costs that match its own value.
            const QList<core::Decimal> rateio = RateiaCusto(valoresModelo, p.valor);
            for (qsizetype i = 0; i < linhas.size(); ++i) {
                db::Query c(DataBaseName());
                c.sql().setText(QString::fromUtf8(kSqlInsereCusto));
                c.paramByName(QStringLiteral("TITULO")).setAsFloat(chave);
                c.paramByName(QStringLiteral("OBJETO")).setValue(linhas[i].objeto);
                c.paramByName(QStringLiteral("EMPENHO")).setValue(linhas[i].empenho);
                // Cost lines keep their own origin even when the title is written as a forecast.
                c.paramByName(QStringLiteral("ORIGEM")).setValue(linhas[i].origem);
                c.paramByName(QStringLiteral("HISTORICO")).setValue(linhas[i].historico);
                c.paramByName(QStringLiteral("VALOR")).setAsDecimal(rateio[i]);
                c.execSql();
            }
            ultima = chave;
        }
        // The note's remainder was read before the write: a title another
        // clerk added to the note since then counts here, before the commit.
        // The note is the one the copies carry, the stored model's.
        titulos_pagar::RecusaTitulosAcimaDaNota(
            db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR "
                                             " WHERE SEQUENCIAL_TITULO_PAGAR = :MODELO"),
                              {{QStringLiteral("MODELO"), chaveModelo}}, QVariant(), DataBaseName()),
            DataBaseName());
        // Reached only when every insert and the note check have passed; an exception before this
        // point skips the commit, so no instalment remains without its costs.
        transacao.commit();
    } catch (const db::DatabaseError& e) {
        v_new_sequencial = 0;
        if (e.oraCode() == 1) return false; // the titles' unique key: another clerk wrote the number just now
        throw;
    } catch (...) {
        v_new_sequencial = 0;
        throw;
    }
    // Published only after the commit, so the member never holds the key of a title that was not
    // kept.
    v_new_sequencial = ultima;
    return true;
}

} // namespace zelta
