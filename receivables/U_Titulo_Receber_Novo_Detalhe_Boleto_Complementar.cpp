/*
 * Generates a complementary or substitute receivable title from the one current in the browse, and
 * undoes, shows or prints it. FormShow fills the edits from the original title, the exit checks
 * and searches keep bank, account and internal account key in step, and B_GravarClick hands them
 * to the database package inside a transaction. The caption of B_Gravar holds the state: "&Gravar"
 * means nothing converted yet, "&Desfazer" that a generated title exists. Viewing and printing
 * reread the generated title through ReabreGerado first. The original is read through the browse's
 * current record, which must therefore stay on that title while the window is open.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_BoletoAPI.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

namespace zelta {

namespace {

// Finds the titles that came out of converting :TITULO: the inner select goes from the item with
// this origin to every item of the same conversion that has a destination. The descriptions come
// through left joins, so a title without a bank, representative or account still returns its row.
// The order by key matters, because the handlers read the first row as the generated title. The
// view window binds to these column names, so renaming an alias here breaks its table of rows.
const char* const kSqlGerado = R"(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, EM.RAZAO_SOCIAL NOME_EMPRESA,
       T.CODIGO_EMPRESA_LOCAL, EL.RAZAO_SOCIAL NOME_EMPRESA_LOCAL, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO, T.NUMERO_TITULO,
       T.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, T.CODIGO_REPRESENTANTE, R.NOME NOME_REPRESENTANTE,
       T.CODIGO_EMPENHO, T.CODIGO_OBJETO_CUSTO, T.ID_ESPECIE_COBRANCA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, EC.TIPO TIPO_COBRANCA,
       T.CODIGO_BANCO, B.NOME NOME_BANCO, T.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, T.BANCO_CORRESPONDENTE,
       T.SEQ_CONTA_CORRESPONDENTE, T.CODIGO_INDICE, I.DESCRICAO DESCRICAO_INDICE, T.DATA_EMISSAO, T.DATA_VENCIMENTO,
       T.VALOR, T.ABATIMENTO, T.DESCONTO, T.MULTA, T.MORA_DIARIA,
       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) VALOR_ATUALIZADO,
       SUBSTR(T.OBSERVACAO, 1, 250) OBSERVACAO
  FROM ZELTA_FIN.TITULO_RECEBER T
  LEFT JOIN ZELTA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN ZELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL
  LEFT JOIN ZELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN ZELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
  LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
 WHERE T.SEQUENCIAL_TITULO_RECEBER IN (
       SELECT D.SEQUENCIAL_TITULO_DESTINO FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER O, ZELTA_FIN.ITEM_CONVERSAO_RECEBER D
        WHERE O.SEQUENCIAL_TITULO_ORIGEM = :TITULO AND D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO
          AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL)
 ORDER BY T.SEQUENCIAL_TITULO_RECEBER)";

// The accounts of a bank, by number, of the title's local company when the
// detail restricts them so.
const char* const kSqlContasBanco =
    "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NOME FROM ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.AGENCIA A "
    " WHERE A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = :BANCO AND CC.NUMERO_CONTA = :CONTA";

void Avisa(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

// Refuses an exit with its warning; the focus stays in the edit.
[[noreturn]] void Recusa(QWidget* edit, const QString& texto) {
    Avisa(texto);
    edit->setFocus();
    // The abort unwinds through the caller, so nothing after a refusal runs. B_GravarClick relies
    // on this to stop before it starts the transaction, and edtContaContabilExit to avoid reading
    // fields of an empty result.
    zelta::abort();
}

QString Dinheiro(const QVariant& v) { return ui::valueText(ui::ValueKind::Money, core::Decimal::fromVariant(v)); }

// Blank or non-numeric text counts as 0, which the exit handlers treat as "nothing entered". A
// typed "12a" therefore behaves like an empty edit and raises no conversion error.
qint64 Numero(const QLineEdit* e) {
    bool ok = false;
    const qint64 n = e->text().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

// Splits a title number into prefix, instalment and suffix around its first and third separators.
// With '-' as separator, "1234/2" is read as "1234-2": the first separator is at position 5, so
// inicio is 6, and without a third one fim is -1. The result is prefix "1234", instalment 2 and no
// suffix. ProximoNumeroTitulo builds the next number from these parts.
NumeroTituloDividido DivideNumeroTitulo(const QString& numero, QChar separador) {
    QString f = numero;
    f.replace(u'/', u'-');
    // Slashes were turned into hyphens just above, so both signs end up as the configured
    // separator. Each replacement is one character for one, which keeps positions in f valid for
    // cutting the prefix and suffix out of the untouched numero.
    f.replace(u'-', separador);
    // 1-based positions, as the server's INSTR counts them.
    const qsizetype primeiro = f.indexOf(separador) + 1;
    qsizetype terceiro = 0;
    for (qsizetype i = 0, vistos = 0; i < f.size(); ++i)
        if (f.at(i) == separador && ++vistos == 3) {
            // Stays 0 when there are fewer than three separators. That makes fim -1, the mark used
            // below for "no suffix, the instalment runs to the end".
            terceiro = i + 1;
            break;
        }
    const qsizetype inicio = primeiro + 1;
    const qsizetype fim = terceiro - 1;
    NumeroTituloDividido d;
    // Without a third separator the text of fim is "-1", two characters long, so the cut removes
    // the separator and stops right before it: 6 - 2 leaves the four characters of "1234". A
    // number with no separator has inicio 1, the difference is negative, and the clamp to 0 yields
    // an empty prefix.
    d.prefixo = numero.left(std::max<qsizetype>(0, inicio - QString::number(fim).size()));
    // fim + 1 is the 1-based position of the third separator and so the 0-based index of the
    // character after it. In "12-3-4/5" that separator is at position 7, fim is 6, and the suffix
    // is "5".
    if (fim > 0) d.sufixo = numero.mid(fim + 1, 100);
    // The instalment text ends before the third separator, or runs to the end of the number when
    // there is none. The - 1 turns the 1-based start into the index mid expects.
    const QString trecho = fim < inicio ? f.mid(inicio - 1, 100) : f.mid(inicio - 1, fim - inicio + 1);
    QString digitos;
    for (QChar c : trecho)
        if (c.isDigit()) digitos += c;
    // Non-digits were dropped, so "2A" counts as instalment 2, and text without a digit counts as
    // 1. Eighteen digits is a length that always fits a qint64, so the conversion cannot overflow
    // on a long number.
    d.parcela = digitos.isEmpty() ? 1 : digitos.left(18).toLongLong();
    return d;
}

// Gives the queries their statements before the controls are built, and calls fireCreate last,
// when the controls exist. No query is opened here, since the title is read when the window is
// shown.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(
    TF_Titulo_Receber_Novo* browse, TF_Titulo_Receber_Novo_Detalhe* detalhe, QWidget* owner)
    : TF_Consult_Form5(owner), Q_TituloReceberGerado(DataBaseName(), QStringLiteral("Q_TituloReceberGerado")),
      Q_VerificaBoleto(DataBaseName(), QStringLiteral("Q_VerificaBoleto")), Q_Obs_Banco(DataBaseName(), QStringLiteral("Q_Obs_Banco")),
      Q_ParametrosPlugBoleto(DataBaseName(), QStringLiteral("Q_ParametrosPlugBoleto")),
      Q_SolicitaPlugBoleto(DataBaseName(), QStringLiteral("Q_SolicitaPlugBoleto")),
      DS_TituloReceberGerado(QStringLiteral("DS_TituloReceberGerado"), &Q_TituloReceberGerado), browse_(browse), detalhe_(detalhe) {
    Q_TituloReceberGerado.sql().setText(QString::fromUtf8(kSqlGerado));
    Q_VerificaBoleto.sql().setText(QStringLiteral(
        "SELECT ID_TITULO_RECEBER_BOLETO FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    // This statement and the next come from the slip window, so both windows read the slip
    // service's data with the same SQL. A change to either text there also changes what
    // b_imprimeClick sends.
    Q_Obs_Banco.sql().setText(TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlObsBanco());
    Q_ParametrosPlugBoleto.sql().setText(TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlParametrosPlugBoleto());
    Q_SolicitaPlugBoleto.sql().setText(QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO FROM ZELTA_FIN.TITULO_RECEBER "
        "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER"));
    MontaTela();
    fireCreate();
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() = default;

// Builds the edits, then binds the handlers once all the controls they touch exist. FormShow fills
// in the values afterwards, each time the window is shown.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::MontaTela() {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    setCaption(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    B_Localiza->hide();
    // B_GravarClick compares this caption, ampersand included, to decide between converting and
    // undoing. Changing the text here means changing it in Estado and in that comparison too.
    B_Gravar = AdicionaBotao(QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"), QStringLiteral("Gravar boleto complementar"));
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    txtCliente = new QLabel(corpo);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    f->addRow(QStringLiteral("Cliente"), txtCliente);
    edtTitulo = new QLineEdit(corpo);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setMaxLength(20);
    f->addRow(QStringLiteral("Título"), edtTitulo);
    // Builds one search row: edit, search button and description label. The pointers are taken by
    // reference, so the call itself fills the window's members, which the bindings further down
    // then use.
    auto linha = [&](const char* rotulo, QLineEdit*& edit, const char* nomeEdit, ui::SpeedButton*& botao, const char* nomeBotao,
                     QLabel*& descricao, const char* nomeDescricao) {
        edit = new QLineEdit(corpo);
        edit->setObjectName(QString::fromLatin1(nomeEdit));
        edit->setMaximumWidth(120);
        botao = BotaoPesquisa(nomeBotao, corpo);
        descricao = new QLabel(corpo);
        descricao->setObjectName(QString::fromLatin1(nomeDescricao));
        f->addRow(QString::fromUtf8(rotulo), LinhaControles(corpo, {edit, botao, descricao}));
        // The key handler outlives this call, so it captures a plain copy of the button pointer
        // and not the lambda's parameters.
        ui::SpeedButton* b = botao;
        ui::ControlEvents::of(edit)->onKeyDown = [b](int& key, Qt::KeyboardModifiers) {
            // F3 acts as a click on the row's search button. The enabled test keeps the key from
            // opening the bank search while edtEspecieCobrancaExit has the bank locked; setting
            // the key to 0 marks it as handled.
            if (key != Qt::Key_F3 || !b->isEnabled()) return;
            key = 0;
            ui::performClick(b);
        };
    };
    linha("Conta Contábil", edtContaContabil, "edtContaContabil", btnContaContabil, "btnContaContabil", txtDescricaoContaContabil,
          "txtDescricaoContaContabil");
    linha("Espécie Cobrança", edtEspecieCobranca, "edtEspecieCobranca", btnEspecieCobranca, "btnEspecieCobranca",
          txtDescricaoEspecieCobranca, "txtDescricaoEspecieCobranca");
    linha("Banco", edtBanco, "edtBanco", btnBanco, "btnBanco", txtDescricaoBanco, "txtDescricaoBanco");
    linha("Conta Corrente", edtContaCorrente, "edtContaCorrente", btnContaCorrente, "btnContaCorrente", txtDescricaoContaCorrente,
          "txtDescricaoContaCorrente");
    edtDataVencimento = new ui::DateEdit(QStringLiteral("edtDataVencimento"), corpo);
    f->addRow(QStringLiteral("Data Vencimento"), edtDataVencimento);
    auto* grupo = new QGroupBox(QStringLiteral("Valor"), corpo);
    grupo->setObjectName(QStringLiteral("cxRadioGroupValor"));
    auto* lg = new QHBoxLayout(grupo);
    rbAberto = new QRadioButton(QStringLiteral("Aberto"), grupo);
    rbAberto->setObjectName(QStringLiteral("rbAberto"));
    rbAtualizado = new QRadioButton(QStringLiteral("Atualizado"), grupo);
    rbAtualizado->setObjectName(QStringLiteral("rbAtualizado"));
    // The updated value is the default choice, and B_GravarClick sends it as "VT" unless the clerk
    // selects the open one. The amount label is still empty here and gets its text from FormShow.
    rbAtualizado->setChecked(true);
    txtValor = new QLabel(grupo);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    txtValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lg->addWidget(rbAberto);
    lg->addWidget(rbAtualizado);
    lg->addWidget(txtValor, 1);
    f->addRow(grupo);
    ClientLayout()->addWidget(corpo);
    ClientLayout()->addStretch(1);

    ui::bindClick(B_Gravar, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick);
    ui::bindClick(b_detalhe, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick);
    ui::bindClick(b_imprime, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick);
    ui::bindClick(rbAberto, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick);
    ui::bindClick(rbAtualizado, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick);
    ui::bindExit(edtContaContabil, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit);
    ui::bindExit(edtEspecieCobranca, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit);
    ui::bindEnter(edtBanco, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter);
    // The account edit shares the bank's enter handler, so entering either one records the bank
    // typed at that moment as OldCodBanco. edtBancoExit later compares against it to tell whether
    // the bank changed.
    ui::bindEnter(edtContaCorrente, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter);
    ui::bindExit(edtBanco, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit);
    ui::bindExit(edtContaCorrente, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit);
    ui::bindClick(btnContaContabil, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick);
    ui::bindClick(btnEspecieCobranca, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick);
    ui::bindClick(btnBanco, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick);
    ui::bindClick(btnContaCorrente, this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick);
    resize(640, 330);
}

// Reads a column of the browse's current record, that is, of the original title and not of the
// generated one. The browse is held as a plain pointer and has to outlive this window.
db::Field& TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::titulo(const char* coluna) const {
    return browse_->Q_Titulo_Receber.fieldByName(coluna);
}

QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::chave() const { return titulo("SEQUENCIAL_TITULO_RECEBER").value(); }

double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::empresa() const { return titulo("CODIGO_EMPRESA").asFloat(); }

// Returns a condition to append to a statement that already has a WHERE clause and names the
// account table CC; an ORDER BY must not come before it. Without a detail window, or when its
// nUtilizaEmpresaLocal is not 1, the text is empty and accounts of every company qualify.
// Otherwise the account must belong to the title's local company or to a company that FILIAL lists
// it under.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FiltroEmpresaLocal() const {
    if (!detalhe_ || detalhe_->nUtilizaEmpresaLocal != 1) return QString();
    // Only numbers go into the text: the title's local company.
    const qint64 local = titulo("CODIGO_EMPRESA_LOCAL").value().toLongLong();
    return QStringLiteral(" AND (CC.CODIGO_EMPRESA = %1 OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F "
                          "WHERE F.CODIGO_EMPRESA_FILIAL = %1))")
        .arg(local);
}

// Copies the original title into the edits as the proposal for the new one. v_origem_processo has
// to be set before the window is shown, since it selects the caption here and is later passed to
// the package.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(QObject* sender) {
    TF_Consult_Form5::FormShow(sender);
    setCaption(v_origem_processo == QLatin1String("S") ? QStringLiteral("Título a Receber Detalhe - Boleto Substituto")
                                                       : QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    txtCliente->setText(titulo("CODIGO_CLIENTE").asString() + QStringLiteral(" - ") + titulo("RAZAO_SOCIAL_CLIENTE").asString());
    edtContaContabil->setText(titulo("CODIGO_EMPENHO").asString());
    txtDescricaoContaContabil->setText(titulo("DESCRICAO_EMPENHO").asString());
    edtEspecieCobranca->setText(titulo("ID_ESPECIE_COBRANCA").asString());
    txtDescricaoEspecieCobranca->setText(titulo("DESCRICAO_ESPECIE_COBRANCA").asString());
    // A title with a correspondent bank proposes that bank together with its own account number
    // and key. The three values must come from the same side, or the key sent to the package would
    // not belong to the account shown.
    if (titulo("BANCO_CORRESPONDENTE").isNull()) {
        edtBanco->setText(titulo("CODIGO_BANCO").asString());
        edtContaCorrente->setText(titulo("NUMERO_CONTA").asString());
        v_sequencial_conta_corrente = titulo("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    } else {
        edtBanco->setText(titulo("BANCO_CORRESPONDENTE").asString());
        edtContaCorrente->setText(titulo("NUMERO_CONTA_CORRES").asString());
        v_sequencial_conta_corrente = titulo("SEQ_CONTA_CORRESPONDENTE").asFloat();
    }
    // Starting with both equal means that leaving the bank edit unchanged does not count as a new
    // bank, so edtBancoExit keeps the title's account.
    NewCodBanco = OldCodBanco = double(Numero(edtBanco));
    txtDescricaoBanco->setText(titulo("NOME_BANCO").asString());
    txtDescricaoContaCorrente->setText(titulo("NOME_CONTA_CORRENTE").asString());
    cxRadioGroupValorClick();
    const QDate hoje = DataHoraServidor().date();
    const QDate vencimento = titulo("DATA_VENCIMENTO").asDateTime().date();
    // Proposes the later of the server's date and the original due date. A title that fell due
    // five days ago is proposed for today, while one due in ten days keeps its date.
    edtDataVencimento->setDate(hoje > vencimento ? hoje : vencimento);
    v_numero_titulo = ProximoNumeroTitulo(chave().toDouble());
    edtTitulo->setText(v_numero_titulo);
    // The window opens in the unconverted state, with detail and print closed until B_GravarClick
    // has generated a title.
    Estado(false);
}

// Sets caption and buttons together, because the caption is what B_GravarClick tests. Detail and
// print work on the generated title, so they open only after a conversion and close again after an
// undo.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Estado(bool convertido) {
    B_Gravar->setText(convertido ? QStringLiteral("&Desfazer") : QStringLiteral("&Gravar"));
    B_Gravar->setEnabled(true);
    b_detalhe->setEnabled(convertido);
    b_imprime->setEnabled(convertido);
}

// Releases the three slip queries that b_imprimeClick leaves open after sending and printing
// through the service.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_Consult_Form5::FormClose(sender, action);
    Q_Obs_Banco.close();
    Q_ParametrosPlugBoleto.close();
    Q_SolicitaPlugBoleto.close();
}

// Proposes the next free number for the title with this key. Each round splits the current title's
// number, adds one to the instalment and looks for a title that already has the result. If the
// title is instalment 1 and number 2 is taken, the next round starts from the title holding 2 and
// proposes 3. The result is only a proposal: the clerk can overwrite it in edtTitulo before
// saving.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ProximoNumeroTitulo(double sequencial) {
    QVariant atual = sequencial;
    QString numero;
    // Each title found with the proposed number moves the proposal one
    // instalment on; a long run of used numbers is not followed forever.
    for (int volta = 0; volta < 1000; ++volta) {
        db::Query t(DataBaseName(), QStringLiteral("Q_NumeroTitulo"));
        t.open(QStringLiteral("SELECT /*PRG #6085*/ T.NUMERO_TITULO, T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, T.SEQUENCIAL_ESPECIE_TITULO, "
                              "NVL(P.SEPARADOR_SUFIXO_PARCELA, '-') SEPARADOR FROM ZELTA_FIN.TITULO_RECEBER T "
                              "LEFT JOIN ZELTA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                              "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL"),
               {{QStringLiteral("SEQUENCIAL"), atual}});
        // A key that finds no title ends the search: the result is empty in the first round and
        // the last proposal in a later one.
        if (t.isEmpty()) return numero;
        const QString separador = t.fieldByName("SEPARADOR").asString();
        // The query already replaces a null separator with '-'. The extra test covers an empty
        // text, on which at(0) would read out of range.
        const NumeroTituloDividido d =
            DivideNumeroTitulo(t.fieldByName("NUMERO_TITULO").asString(), separador.isEmpty() ? u'-' : separador.at(0));
        const qint64 proxima = d.parcela + 1;
        // A number without a separator has an empty prefix and is read wholly as the instalment,
        // so "1234" gives 1235 and that number itself becomes the base.
        const QString base = d.prefixo.trimmed().isEmpty() ? QString::number(proxima) : d.prefixo;
        numero = FormataNumeroTituloReceber(base, QString(), QString(), t.fieldByName("CODIGO_EMPRESA").asFloat(), int(proxima));
        // The suffix goes back on after a slash whatever the configured separator is;
        // DivideNumeroTitulo treats '/' as a separator as well, so the next round can still split
        // the number.
        if (!d.sufixo.isEmpty()) numero += u'/' + d.sufixo;
        // A number is taken only within the same company, client and title kind; another client
        // may use the same one. MIN returns one row even without a match, so null means the number
        // is free, and with several matches the lowest key is followed.
        const QVariant existente = db::Query::scalar(
            QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE :NUMERO "
                           "AND CODIGO_EMPRESA = :EMPRESA AND CODIGO_CLIENTE = :CLIENTE AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE"),
            {{QStringLiteral("NUMERO"), numero},
             {QStringLiteral("EMPRESA"), t.fieldByName("CODIGO_EMPRESA").value()},
             {QStringLiteral("CLIENTE"), t.fieldByName("CODIGO_CLIENTE").value()},
             {QStringLiteral("ESPECIE"), t.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()}});
        if (existente.isNull()) return numero;
        atual = existente;
    }
    return numero;
}

// Shows the amount for the chosen option, taken from the original title. It is display only:
// B_GravarClick sends the option's code to the package, not this figure.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick() {
    txtValor->setText(Dinheiro(titulo(rbAtualizado->isChecked() ? "VALOR_ATUALIZADO" : "VALOR_ABERTO").value()));
}

// --- Exit checks -----------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit() {
    const QString codigo = edtContaContabil->text().trimmed();
    if (codigo.isEmpty()) {
        txtDescricaoContaContabil->clear();
        return;
    }
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT E.DESCRICAO, E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM ZELTA_GER.EMPENHO E "
                          ""
                          "WHERE E.CODIGO_EMPENHO = :CODIGO"),
           {{QStringLiteral("CODIGO"), codigo}});
    txtDescricaoContaContabil->setText(q.isEmpty() ? QString() : q.fieldByName("DESCRICAO").asString());
    const bool unificado = detalhe_ && detalhe_->plano_contas_unificado != 0;
    // With the unified chart of accounts, the code must also exist as an account of the title's
    // company or of one that FILIAL lists it under. This check comes in addition to the two on
    // EMPENHO below and uses the account wording for its message.
    if (unificado) {
        const int contas =
            db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CODIGO AND "
                                             "(CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
                                             "FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
                              {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("EMPRESA"), empresa()}}, 0)
                .toInt();
        if (contas == 0) Recusa(edtContaContabil, QStringLiteral("Conta Contábil Desativada!!"));
    }
    // An unknown code is refused like an inactive one. The empty test comes first and Recusa does
    // not return, so the next check always has a record to read.
    if (q.isEmpty() || q.fieldByName("ATIVO").asInteger() != 1)
        Recusa(edtContaContabil, unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"));
    if (q.fieldByName("TIPO_EMPENHO_FINANCEIRO").asInteger() != 1)
        Recusa(edtContaContabil, unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                                           : QStringLiteral("Empenho não ativado para Financeiro!!"));
}

// Checks the collection kind and resets what depends on it. 0 means no particular kind and leaves
// bank and account untouched; any other number clears the account, even when the clerk has not
// changed the kind.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit() {
    const qint64 especie = Numero(edtEspecieCobranca);
    if (especie == 0) {
        txtDescricaoEspecieCobranca->setText(QStringLiteral("< Todos >"));
        return;
    }
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT DESCRICAO, TIPO, CODIGO_BANCO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID"),
           {{QStringLiteral("ID"), especie}});
    txtDescricaoEspecieCobranca->setText(q.isEmpty() ? QString() : q.fieldByName("DESCRICAO").asString());
    // The account is cleared before the bank is set, because edtBancoExit may fill in the new
    // bank's own account. Clearing it afterwards would throw that proposal away.
    edtContaCorrente->clear();
    txtDescricaoContaCorrente->clear();
    v_sequencial_conta_corrente = 0;
    // A kind of type "CO" dictates its bank, unless the original title works through a
    // correspondent bank, in which case the clerk's choice stays open.
    const bool travaBanco = !q.isEmpty() && q.fieldByName("TIPO").asString() == QLatin1String("CO") &&
                            titulo("BANCO_CORRESPONDENTE").isNull();
    if (travaBanco) {
        edtBanco->setText(q.fieldByName("CODIGO_BANCO").asString());
        // Runs the normal bank check on the dictated bank. It aborts on an empty or unknown bank,
        // so the edit is locked only once a bank has passed.
        edtBancoExit();
        // The dictated bank becomes the reference value, so leaving the bank edit later does not
        // count as a change and does not replace the account.
        OldCodBanco = NewCodBanco;
    }
    // Both edit and button follow the lock, and the F3 handler respects the disabled button.
    // Choosing another kind opens them again through the same lines.
    edtBanco->setEnabled(!travaBanco);
    btnBanco->setEnabled(!travaBanco);
    ui::applyLook(edtBanco, travaBanco ? ui::Look::Disabled : ui::Look::Editable);
}

// Remembers the bank on entry, so edtBancoExit can compare it with the bank on leaving.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter() { OldCodBanco = double(Numero(edtBanco)); }

bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::BancoValido() const {
    return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :B"),
                             {{QStringLiteral("B"), Numero(edtBanco)}}, 0)
               .toInt() > 0;
}

// Checks the bank and, when it has changed, may propose its account. It also runs from
// btnBancoClick and edtEspecieCobrancaExit, so an abort here stops those callers too.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit() {
    const qint64 banco = Numero(edtBanco);
    if (banco == 0) {
        NewCodBanco = 0;
        txtDescricaoBanco->clear();
        // An empty bank gives no message but still aborts, so a caller does not go on as if a bank
        // had been accepted.
        zelta::abort();
    }
    if (!BancoValido()) Recusa(edtBanco, QStringLiteral("Banco inválido! Verifique!"));
    txtDescricaoBanco->setText(
        db::Query::scalar(QStringLiteral("SELECT NOME FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :B"), {{QStringLiteral("B"), banco}})
            .toString());
    NewCodBanco = double(banco);
    const bool contaDoBanco =
        db::Query::scalar(QStringLiteral("SELECT NVL(MAX(CONTA_CORRENTE_TITULO_RECEBER), 0) FROM ZELTA.CONFIG_ZELTA"), {}, 0).toInt() == 1;
    // The bank's own account is proposed only when the configuration asks for it and the bank
    // really changed. Going from bank 10 to bank 20 replaces the account; passing through the edit
    // with 10 unchanged keeps the one the clerk picked.
    if (!contaDoBanco || NewCodBanco == OldCodBanco) return;
    db::Query conta(DataBaseName());
    conta.open(QStringLiteral("SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.NOME FROM ZELTA_FIN.BANCO B, "
                              "ZELTA_FIN.CONTA_CORRENTE CC WHERE B.CODIGO_BANCO = :B AND CC.SEQUENCIAL_CONTA_CORRENTE = "
                              "B.SEQUENCIAL_CONTA_CORRENTE") +
                   FiltroEmpresaLocal(),
               {{QStringLiteral("B"), banco}});
    // Without a usable account for the bank, the account edit keeps its content. B_GravarClick
    // checks the number against the bank again before converting.
    if (conta.isEmpty() || conta.fieldByName("NUMERO_CONTA").asString().trimmed().isEmpty()) return;
    edtContaCorrente->setText(conta.fieldByName("NUMERO_CONTA").asString());
    txtDescricaoContaCorrente->setText(conta.fieldByName("NOME").asString());
    v_sequencial_conta_corrente = conta.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
}

// Turns the typed number into the account key the package needs, since a number alone may fit
// several accounts of a bank. "0" counts as empty.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit() {
    const QString numero = edtContaCorrente->text().trimmed();
    if (numero.isEmpty() || numero == QLatin1String("0")) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->clear();
        return;
    }
    try {
        db::Query contas(DataBaseName());
        contas.open(QString::fromLatin1(kSqlContasBanco) + FiltroEmpresaLocal(),
                    {{QStringLiteral("BANCO"), Numero(edtBanco)}, {QStringLiteral("CONTA"), numero}});
        // One match sets key and name. No match sets key 0 and an empty name without a refusal
        // here; the number is refused when the clerk saves.
        if (contas.recordCount() < 2) {
            v_sequencial_conta_corrente = contas.isEmpty() ? 0 : contas.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
            txtDescricaoContaCorrente->setText(contas.isEmpty() ? QString() : contas.fieldByName("NOME").asString());
            return;
        }
        Avisa(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na "
                             "pesquisa a seguir!"));
        // With two or more matches only the clerk can decide. The search returns the key of the
        // chosen account, and cancelling it clears the account fields.
        btnContaCorrenteClick();
    } catch (const Abort&) {
        // An abort is a deliberate stop and has to reach the caller. This handler stands before
        // the general one so that an abort does not end up clearing the account.
        throw;
    } catch (const std::exception&) {
        // An account that cannot be read is no account: the clerk types or searches it again.
        edtContaCorrente->clear();
        txtDescricaoContaCorrente->clear();
        v_sequencial_conta_corrente = 0;
    }
}

// --- Searches ----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick() {
    QString sql = QStringLiteral(
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM ZELTA_GER.EMPENHO E, ZELTA_GER.GRUPO_EMPENHO G "
        "WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') AND E.ATIVO = 1 "
        "AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.DESCRICAO LIKE :WORDSEARCH");
    if (detalhe_ && detalhe_->plano_contas_unificado == 1)
        // Only numbers go into the text: the title's company.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO AND "
                              "(CC.CODIGO_EMPRESA = %1 OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F "
                              "WHERE F.CODIGO_EMPRESA_FILIAL = %1)) AND ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                              "CC.CODIGO_CONTA_CONTABIL) = 0)")
                   .arg(qint64(empresa()));
    sql += QStringLiteral(" ORDER BY E.CODIGO_EMPENHO");
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(sql);
    // ResultField counts the selected columns from 1, so 2 returns the code and not the
    // description. Reordering the columns of a search means adjusting this number as well.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    edtContaContabil->setText(v.toString());
    // Setting the text from code does not run the exit check, so it is called here; a picked entry
    // passes the same checks as a typed one.
    edtContaContabilExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick() {
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(QStringLiteral(
        "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE DESCRICAO LIKE :WORDSEARCH"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    edtEspecieCobranca->setText(QString::number(v.toLongLong()));
    // Besides showing the description, this clears the account and may lock the bank, exactly as
    // when the kind is typed.
    edtEspecieCobrancaExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick() {
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(
        QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM ZELTA_FIN.BANCO WHERE NOME LIKE :WORDSEARCH"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    edtBanco->setText(QString::number(v.toLongLong()));
    edtBancoExit();
}

// Searches the accounts of the typed bank by name. It returns the account key, column 5, and not
// the number, because edtContaCorrenteExit comes here precisely when one number matches several
// accounts.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick() {
    // Only numbers go into the text: the typed bank.
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(
        QStringLiteral("SELECT CC.NUMERO_CONTA \"Conta\", CC.NOME \"Nome\", A.CODIGO_BANCO \"Banco\", A.CODIGO_AGENCIA \"Agência\", "
                       "CC.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM ZELTA_FIN.CONTA_CORRENTE CC, ZELTA_FIN.AGENCIA A "
                       "WHERE A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = %1 AND CC.NOME LIKE :WORDSEARCH")
            .arg(Numero(edtBanco)) +
        FiltroEmpresaLocal());
    F_PesquisaGlobal->ResultField = 5;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // Cancelling clears number, name and key together, so the key of an earlier account cannot
    // remain behind an empty edit.
    if (v.isNull()) {
        edtContaCorrente->clear();
        txtDescricaoContaCorrente->clear();
        v_sequencial_conta_corrente = 0;
        return;
    }
    // The search hands back only the key, so number and name are read again from the account
    // itself.
    db::Query conta(DataBaseName());
    conta.open(QStringLiteral("SELECT NUMERO_CONTA, NOME FROM ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :ID"),
               {{QStringLiteral("ID"), v}});
    v_sequencial_conta_corrente = v.toDouble();
    edtContaCorrente->setText(conta.isEmpty() ? QString() : conta.fieldByName("NUMERO_CONTA").asString());
    txtDescricaoContaCorrente->setText(conta.isEmpty() ? QString() : conta.fieldByName("NOME").asString());
}

// --- Convert, undo, view, print -------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ReabreGerado() {
    Q_TituloReceberGerado.close();
    Q_TituloReceberGerado.paramByName(QStringLiteral("TITULO")).setValue(chave());
    Q_TituloReceberGerado.open();
    for (const char* c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
        ui::setValueKind(Q_TituloReceberGerado.fieldByName(c), ui::ValueKind::Money);
    ui::setValueKind(Q_TituloReceberGerado.fieldByName("MORA_DIARIA"), ui::ValueKind::UnitPrice);
}

// Converts the title, or undoes the conversion, depending on the button's caption. The state
// changes only after the generated title has been read again, so caption and buttons follow what
// the database shows.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick() {
    TiraFoco();
    if (B_Gravar->text() == QLatin1String("&Gravar")) {
        // Bank and account are checked again here, because an unknown account number passes its
        // exit check with key 0 and only this step refuses it.
        if (!BancoValido()) Recusa(edtBanco, QStringLiteral("Banco inválido! Verifique!"));
        // Counts with the same statement and company filter as edtContaCorrenteExit, so both agree
        // on which accounts belong to the bank. More than one match is accepted, as the key
        // already says which account is meant.
        const int contas =
            db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM (") + QString::fromLatin1(kSqlContasBanco) + FiltroEmpresaLocal() +
                                  u')',
                              {{QStringLiteral("BANCO"), Numero(edtBanco)}, {QStringLiteral("CONTA"), edtContaCorrente->text().trimmed()}},
                              0)
                .toInt();
        if (contas == 0) Recusa(edtContaCorrente, QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"));
        db::Query bloco(DataBaseName());
        // An exception from execSql skips the commit and the success message and leaves the button
        // on "&Gravar", so the clerk can correct the values and save again.
        db::Transaction transacao(bloco.database());
        bloco.sql().setText(QStringLiteral(
            "BEGIN ZELTA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(p_sequencial_titulo_receber => :p_sequencial_titulo_receber, "
            "p_numero_titulo => :p_numero_titulo, p_conta_contabil => :p_conta_contabil, p_especie_cobranca => :p_especie_cobranca, "
            "p_banco => :p_banco, p_conta_corrente => :p_conta_corrente, p_data_vencimento => :p_data_vencimento, "
            "p_origem_processo => :p_origem_processo, p_tipo_valor => :p_tipo_valor); END;"));
        bloco.paramByName(QStringLiteral("p_sequencial_titulo_receber")).setValue(chave());
        bloco.paramByName(QStringLiteral("p_numero_titulo")).setValue(edtTitulo->text().trimmed());
        const QString contaContabil = edtContaContabil->text().trimmed();
        // An empty account goes to the package as a null value and not as a blank text.
        bloco.paramByName(QStringLiteral("p_conta_contabil")).setValue(contaContabil.isEmpty() ? QVariant() : QVariant(contaContabil));
        bloco.paramByName(QStringLiteral("p_especie_cobranca")).setValue(Numero(edtEspecieCobranca));
        bloco.paramByName(QStringLiteral("p_banco")).setValue(Numero(edtBanco));
        // The key is sent, not the typed number; this is why every path that changes the account
        // edit has to keep v_sequencial_conta_corrente in step.
        bloco.paramByName(QStringLiteral("p_conta_corrente")).setValue(v_sequencial_conta_corrente);
        bloco.paramByName(QStringLiteral("p_data_vencimento")).setValue(QDateTime(edtDataVencimento->date(), QTime(0, 0)));
        bloco.paramByName(QStringLiteral("p_origem_processo")).setValue(v_origem_processo);
        // "VT" stands for the updated value and "VA" for the open one, matching the two radio
        // buttons.
        bloco.paramByName(QStringLiteral("p_tipo_valor")).setValue(rbAtualizado->isChecked() ? QStringLiteral("VT") : QStringLiteral("VA"));
        bloco.execSql();
        transacao.commit();
        ReabreGerado();
        // If the package ran but no generated title can be found, there is no success message and
        // the window stays in the unconverted state.
        if (Q_TituloReceberGerado.isEmpty()) return;
        ui::Dialogs::messageDlg(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") +
                                    Q_TituloReceberGerado.fieldByName("SEQUENCIAL_TITULO_RECEBER").asString(),
                                ui::mtInformation, ui::mbOK);
        Estado(true);
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // Reads the generated title again before the undo, because the slip check below needs its key
    // and not the original's.
    ReabreGerado();
    Q_VerificaBoleto.close();
    // A generated title with a stored slip may no longer be removed. If no generated title is
    // found, the parameter is null, an SQL comparison with null matches nothing, and the undo goes
    // on.
    Q_VerificaBoleto.paramByName(QStringLiteral("TITULO"))
        .setValue(Q_TituloReceberGerado.isEmpty() ? QVariant() : Q_TituloReceberGerado.fieldByName("SEQUENCIAL_TITULO_RECEBER").value());
    Q_VerificaBoleto.open();
    if (!Q_VerificaBoleto.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Operação não permitida o boleto já foi impresso!"), ui::mtError, ui::mbOK);
        return;
    }
    db::Query bloco(DataBaseName());
    db::Transaction transacao(bloco.database());
    bloco.sql().setText(QStringLiteral(
        "BEGIN ZELTA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(p_sequencial_titulo_receber => :p_sequencial_titulo_receber); END;"));
    // The package expects the original title's key here, the same key the conversion was started
    // with, and not the key of the title to be removed.
    bloco.paramByName(QStringLiteral("p_sequencial_titulo_receber")).setValue(chave());
    bloco.execSql();
    transacao.commit();
    ReabreGerado();
    // Success is reported only when no generated title is left. Otherwise the button stays on
    // "&Desfazer" and the undo can be tried again.
    if (!Q_TituloReceberGerado.isEmpty()) return;
    ui::Dialogs::messageDlg(QStringLiteral("Conversão desfeita com sucesso!"), ui::mtInformation, ui::mbOK);
    Estado(false);
}

// The view shares this window's data source, so the query is reread first. The window is modal and
// is destroyed when the method ends, before the data source it is bound to.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick() {
    ReabreGerado();
    auto janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(&DS_TituloReceberGerado, this);
    janela->showModal();
}

// Prints the generated title's slip. If one is already stored it is printed again, by the document
// form or by the slip service according to the account's remittance type. If none exists, the
// account is checked and the slip window opens to create the first one.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick() {
    ReabreGerado();
    if (Q_TituloReceberGerado.isEmpty()) return;
    db::Field& gerado = Q_TituloReceberGerado.fieldByName("SEQUENCIAL_TITULO_RECEBER");
    const double sequencial = gerado.asFloat();
    Q_VerificaBoleto.close();
    Q_VerificaBoleto.paramByName(QStringLiteral("TITULO")).setValue(gerado.value());
    Q_VerificaBoleto.open();
    // The correspondent account takes precedence over the title's own. It serves the bank notes
    // query and the homologation check, while the remittance type below is read from the own
    // account.
    const QVariant conta = Q_TituloReceberGerado.fieldByName("SEQ_CONTA_CORRESPONDENTE").isNull()
                               ? Q_TituloReceberGerado.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value()
                               : Q_TituloReceberGerado.fieldByName("SEQ_CONTA_CORRESPONDENTE").value();
    if (!Q_VerificaBoleto.isEmpty()) {
        const QString tipo = TipoRemessaConta(Q_TituloReceberGerado.fieldByName("SEQUENCIAL_CONTA_CORRENTE").value());
        // Only remittance types "PM" and "PA" go through the slip service; for any other type the
        // document form prints the stored slip and the method ends.
        if (tipo != QLatin1String("PM") && tipo != QLatin1String("PA")) {
            auto documento = std::make_unique<TF_eDocImpressaoBoleto>(this);
            documento->Empresa = empresa();
            documento->ImprimeBoletoGerado(sequencial, true);
            return;
        }
        // The service's slip of a title it registers, sent again and printed as one file.
        if (Q_TituloReceberGerado.fieldByName("TIPO_COBRANCA").asString() != QLatin1String("CO")) return;
        Q_ParametrosPlugBoleto.close();
        // The reprint uses the server's date at midnight and value option 0. findParam is tested
        // because the statement's text comes from the slip window, and a parameter it does not
        // contain is skipped without an error.
        for (const auto& [nome, v] : {std::pair{"DATA_BASE", QVariant(QDateTime(DataHoraServidor().date(), QTime(0, 0)))},
                                      std::pair{"OPCAO_VALOR", QVariant(0)}, std::pair{"TITULO_RECEBER", QVariant(sequencial)}})
            if (db::Parameter* p = Q_ParametrosPlugBoleto.findParam(QString::fromLatin1(nome))) p->setValue(v);
        Q_ParametrosPlugBoleto.open();
        Q_Obs_Banco.close();
        Q_Obs_Banco.paramByName(QStringLiteral("BANCO")).setValue(Q_TituloReceberGerado.fieldByName("CODIGO_BANCO").value());
        Q_Obs_Banco.paramByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setValue(conta);
        Q_Obs_Banco.open();
        EnviarBoletosLote(this, Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
        // Opened only after the sending, so the integration id used for printing is the one the
        // title holds once the service call is done.
        Q_SolicitaPlugBoleto.close();
        Q_SolicitaPlugBoleto.paramByName(QStringLiteral("TITULO_RECEBER")).setValue(sequencial);
        Q_SolicitaPlugBoleto.open();
        ImprimirBoletosLote(this, Q_SolicitaPlugBoleto, QStringLiteral("Print"), nullptr, QString());
        return;
    }
    const QString numeroConta =
        db::Query::scalar(QStringLiteral("SELECT NUMERO_CONTA FROM ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C"),
                          {{QStringLiteral("C"), conta}}, QString())
            .toString();
    // For the first print, a failed homologation check of the account ends the method before the
    // slip window is created.
    if (!VerificaHomologacaoBoleto(numeroConta, true, conta.toDouble(), Q_TituloReceberGerado.fieldByName("ID_ESPECIE_COBRANCA").asFloat()))
        return;
    // With this company parameter at 1 the slip window opens with the base date cleared and the
    // value option fixed at 0; otherwise the date is today's and the option is open. A company
    // without a value counts as 0.
    const bool semDeducoes =
        db::Query::scalar(QStringLiteral("SELECT DESCONTO_ABATIMENTO_BOLETO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                          {{QStringLiteral("E"), empresa()}}, 0)
            .toInt() == 1;
    auto janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(browse_, detalhe_, this);
    // The generated title's key and the value option have to be set before showModal, which
    // returns only after the clerk has closed the window.
    janela->setSequencialTitulo(sequencial);
    janela->habilitaOpcaoValorDocumento(semDeducoes);
    janela->showModal();
}

// --- The generated title's view ---------------------------------------------------------------

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(db::DataSource* fonte, QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"));
    setCaption(QStringLiteral("Detalhes Título Receber"));
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    // Each entry gives the label, the column and, where there is one, the column with its
    // description. The column names must exist in the query behind the data source, so a new row
    // here may need a new column there.
    const struct {
        const char* rotulo;
        const char* campo;
        const char* descricao;
    } linhas[] = {
        {"Chave", "SEQUENCIAL_TITULO_RECEBER", nullptr},
        {"Empresa", "CODIGO_EMPRESA", "NOME_EMPRESA"},
        {"Empresa Local", "CODIGO_EMPRESA_LOCAL", "NOME_EMPRESA_LOCAL"},
        {"Espécie Título", "DESCRICAO_ESPECIE_TITULO", nullptr},
        {"Número", "NUMERO_TITULO", nullptr},
        {"Cliente", "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE"},
        {"Representante", "CODIGO_REPRESENTANTE", "NOME_REPRESENTANTE"},
        {"Conta Contábil", "CODIGO_EMPENHO", nullptr},
        {"Objeto de Custo", "CODIGO_OBJETO_CUSTO", nullptr},
        {"Espécie Cobrança", "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA"},
        {"Banco", "CODIGO_BANCO", "NOME_BANCO"},
        {"Conta Corrente", "NUMERO_CONTA", nullptr},
        {"Moeda", "CODIGO_INDICE", "DESCRICAO_INDICE"},
        {"Emissão", "DATA_EMISSAO", nullptr},
        {"Vencimento", "DATA_VENCIMENTO", nullptr},
        {"Valor", "VALOR", nullptr},
        {"Abatimento", "ABATIMENTO", nullptr},
        {"Desconto", "DESCONTO", nullptr},
        {"Multa", "MULTA", nullptr},
        {"Mora Diária", "MORA_DIARIA", nullptr},
        {"Valor Atualizado", "VALOR_ATUALIZADO", nullptr},
        {"Observação", "OBSERVACAO", nullptr},
    };
    for (const auto& l : linhas) {
        // The control's name is built from the column, so VALOR becomes DBTextVALOR. Each column
        // may therefore appear only once in the table if the names are to stay distinct.
        auto* valor = LigaCampo(new ui::DBText(QStringLiteral("DBText") + QString::fromLatin1(l.campo), corpo), fonte, l.campo);
        if (!l.descricao) {
            f->addRow(QString::fromUtf8(l.rotulo), valor);
            continue;
        }
        auto* descricao =
            LigaCampo(new ui::DBText(QStringLiteral("DBText") + QString::fromLatin1(l.descricao), corpo), fonte, l.descricao);
        // A code with a description shares one row with it, such as the company's number followed
        // by its name; entries without one were added above as a single control.
        f->addRow(QString::fromUtf8(l.rotulo), LinhaControles(corpo, {valor, descricao}));
    }
    ClientLayout()->addWidget(corpo);
    resize(560, 600);
    fireCreate();
}

} // namespace zelta
