// What both correction-letter windows share: the list of a note's letters,
// the text dialog, the send steps and the registration of a letter.
#include "fiscalnotes/U_CartaCorrecaoEletronica.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "fiscalnotes/RegrasCartaCorrecao.h"
#include "frame/C_DetailGridBase.h"
#include "frame/U_DataModule_Library.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/net/NetError.h"
#include "platform/net/OwedCall.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/ToolBar.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace zelta {

namespace {

// The %1 after RAZAO_SOCIAL is filled by the constructor, with the kXmlCCe column or with nothing,
// so the text must hold no other %-number. The state comes from N.UF or, when that is null, from
// the first two digits of the access key: a key starting with 35 joins the state whose
// CODIGO_ORGAO_SEFAZ is 35. The join is outer, so a note without a matching state is still found.
const char* const kSqlNFe =
    R"(SELECT /*PRG# 8994*/ N.ID_NOTA_FISCAL, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO,
       N.DATA_EMISSAO, N.DATA_SAIDA DATA_SAIDA_ENTRADA, N.ID_ENTIDADE_DEST CODIGO_ENTIDADE,
       N.DEST_CNPJ_CPF CNPJ_CPF_DEST, N.DEST_NOME NOME_DEST, N.VALOR_TOTAL, N.SITUACAO, N.CODIGO_EMPRESA,
       N.TIPO_DOCUMENTO, UF.UF, UF.CODIGO_ORGAO_SEFAZ, UF.FUSO_HORARIO, ZELTA.SO_NUMERO(E.CGC) CNPJ_EMITENTE_NFE,
       E.RAZAO_SOCIAL%1
  FROM ZELTA_NFE.NOTA_FISCAL N
  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN ZELTA_MAT.ESTADO UF ON UF.CODIGO_ORGAO_SEFAZ = NVL(N.UF, TO_NUMBER(SUBSTR(N.CHAVE_ACESSO, 1, 2)))
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)";

// The component window also reads the newest letter's event document.
const char* const kXmlCCe = R"(,
       (SELECT C.XML FROM ZELTA_NFE.NOTA_FISCAL_CCE C
         WHERE C.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
           AND C.SEQUENCIAL_EVENTO = (SELECT MAX(C2.SEQUENCIAL_EVENTO) FROM ZELTA_NFE.NOTA_FISCAL_CCE C2
                                       WHERE C2.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)) XML_CCE)";

// The outer join returns one row even for a note with no letters, with its C columns null. A
// non-empty MainTable therefore doesn't prove that a letter exists: Atualiza_Tela tests
// ID_NOTA_FISCAL_CCE and gerenciarCCE counts in the table itself. EMAIL for a letter never mailed
// is the two separating blanks, not null, because Oracle joins a null as empty text.
const char* const kSqlMainTable =
    R"(SELECT /*PRG# 8994*/ C.*, N.ID_NOTA_FISCAL CODIGO, N.CHAVE_ACESSO, N.CODIGO_EMPRESA,
       N.ID_ENTIDADE_DEST CODIGO_ENTIDADE,
       TO_CHAR(C.DATA_CRIACAO, 'DD/MM/YYYY') || '  ' || C.USUARIO_CRIACAO CRIACAO,
       TO_CHAR(C.DATA_ULTIMO_EMAIL, 'DD/MM/YYYY') || '  ' || C.USUARIO_ULTIMO_EMAIL EMAIL
  FROM ZELTA_NFE.NOTA_FISCAL N
  LEFT JOIN ZELTA_NFE.NOTA_FISCAL_CCE C ON C.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY C.SEQUENCIAL_EVENTO)";

// The mail bookkeeping of a letter; the update object refuses it when another
// clerk recorded a mail of the letter since this list read it.
const char* const kSqlAtualizaEmail = R"(UPDATE ZELTA_NFE.NOTA_FISCAL_CCE /*PRG# 8994*/
   SET DATA_ULTIMO_EMAIL = :DATA_ULTIMO_EMAIL, USUARIO_ULTIMO_EMAIL = :USUARIO_ULTIMO_EMAIL
 WHERE ID_NOTA_FISCAL_CCE = :OLD_ID_NOTA_FISCAL_CCE)";

// With no letter the number is 1; with events 1 and 2 it is 3. A pending letter counts as well,
// since its row is written before the call, while a refused one is deleted and gives its number
// back.
const char* const kSqlProximoEvento = R"(SELECT /*PRG# 8994*/ NVL(MAX(SEQUENCIAL_EVENTO), 0) + 1 EVENTO
  FROM ZELTA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL)";

// Creation date and user come from the database session, not from the workstation. RegistraCarta
// binds the registration date and the XML as null, and that is what marks the row as pending for
// kSqlCartaPendente.
const char* const kSqlInsereCarta = R"(begin /*PRG# 8994*/ INSERT INTO ZELTA_NFE.NOTA_FISCAL_CCE
  (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO, SEQUENCIAL_EVENTO, DATA_REGISTRO_EVENTO, XML, DATA_CRIACAO,
   USUARIO_CRIACAO)
VALUES (:ID_NOTA_FISCAL_CCE, :ID_NOTA_FISCAL, :TEXTO_CORRECAO, :SEQUENCIAL_EVENTO, :DATA_REGISTRO_EVENTO, :XML, SYSDATE,
   USER); end;)";

// A letter whose event was sent and never registered nor refused: its reply was lost.
const char* const kSqlCartaPendente = R"(SELECT ID_NOTA_FISCAL_CCE, SEQUENCIAL_EVENTO, TEXTO_CORRECAO
  FROM ZELTA_NFE.NOTA_FISCAL_CCE
 WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND DATA_REGISTRO_EVENTO IS NULL AND NUMERO_PROTOCOLO IS NULL
 ORDER BY SEQUENCIAL_EVENTO)";

// The two null tests repeat the definition of a pending letter, so a row registered in the
// meantime is left alone even when its id is passed here.
const char* const kSqlApagaCartaPendente = R"(DELETE FROM ZELTA_NFE.NOTA_FISCAL_CCE
 WHERE ID_NOTA_FISCAL_CCE = :ID_NOTA_FISCAL_CCE AND DATA_REGISTRO_EVENTO IS NULL AND NUMERO_PROTOCOLO IS NULL)";

// The null test lets a letter be registered once: a second run finds the date filled and changes
// no row, so the first date and XML stand.
const char* const kSqlRegistraCarta = R"(UPDATE ZELTA_NFE.NOTA_FISCAL_CCE
   SET DATA_REGISTRO_EVENTO = :DATA_REGISTRO_EVENTO, XML = :XML
 WHERE ID_NOTA_FISCAL_CCE = :ID_NOTA_FISCAL_CCE AND DATA_REGISTRO_EVENTO IS NULL)";

// Kept apart from the registration so that a failure to store the protocol can be logged without
// failing the registration itself.
const char* const kSqlProtocolo =
    R"(UPDATE ZELTA_NFE.NOTA_FISCAL_CCE /*PRG# 8994*/ SET NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO
 WHERE ID_NOTA_FISCAL_CCE = :ID_NOTA_FISCAL_CCE)";

// Finds the preferences through the employee whose user name equals the database login, ignoring
// case and surrounding blanks. A login with no employee gives no row.
const char* const kSqlUsuarioPreferencias =
    R"(SELECT /*PRG# 8994*/ U.ID_USUARIO_PREFERENCIAS, U.UTILIZA_IMPRESSAO_EDOC, U.IMPRESSORA, U.ID_ENTIDADE
  FROM ZELTA.USUARIO_PREFERENCIAS U
  JOIN ZELTA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = U.ID_ENTIDADE
 WHERE UPPER(TRIM(F.USERNAME)) = UPPER(TRIM(USER)))";

// The second name in each row must be a column of kSqlMainTable. CRIACAO and EMAIL exist there
// only as aliases that join a date and a user, so they are display text and can't be edited or
// saved.
const ui::ColumnSpec kColunas[] = {
    {"cxGrid1DBTableView1SEQUENCIAL_EVENTO", "SEQUENCIAL_EVENTO", "Id Evento", 70, true},
    {"cxGrid1DBTableView1NUMERO_PROTOCOLO", "NUMERO_PROTOCOLO", "Protocolo", 130, true},
    {"cxGrid1DBTableView1DATA_REGISTRO_EVENTO", "DATA_REGISTRO_EVENTO", "Registrado em", 130, true},
    {"cxGrid1DBTableView1CRIACAO", "CRIACAO", "Criado em", 140, true},
    {"cxGrid1DBTableView1TEXTO_CORRECAO", "TEXTO_CORRECAO", "Texto Correção", 320, true},
    {"EMAIL", "EMAIL", "Último Email", 140, true},
};

// It points to the log because enviarCCE writes the actual reason there in red just before showing
// this text.
const QString kFalhaTransmissao = QStringLiteral(
    "Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso "
    "da Operação\" !");

} // namespace

// --- The text dialog -------------------------------------------------------------------------

TF_CartaCorrecaoEletronicaDetalhe::TF_CartaCorrecaoEletronicaDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_CartaCorrecaoEletronicaDetalhe"));
    setCaption(QStringLiteral("Carta de Correcao Eletrônica Detalhe"));
    B_Grava->setCaption(QStringLiteral("&OK"));
    // The dialog writes one letter per opening; a new one starts from the list window's B_Novo,
    // which clears the form first.
    B_Novo->setVisible(false);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Texto da Correção"), this));
    cxMemoTextoCorrecao = new QPlainTextEdit(this);
    cxMemoTextoCorrecao->setObjectName(QStringLiteral("cxMemoTextoCorrecao"));
    cxMemoTextoCorrecao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ClientLayout()->addWidget(cxMemoTextoCorrecao, 1);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Progresso da Operação"), this));
    logProgresso = new ui::LogPane(QStringLiteral("logProgresso"), this);
    ClientLayout()->addWidget(logProgresso, 1);
    resize(640, 480);
    fireCreate();
}

// One dialog instance serves the list window for its whole life, so B_NovoClick calls this before
// showing it; otherwise the last letter's text and log would reappear.
void TF_CartaCorrecaoEletronicaDetalhe::limparFormulario() {
    cxMemoTextoCorrecao->clear();
    logProgresso->clear();
}

// The editor separates lines with a bare line feed, and the letter is stored with carriage return
// and line feed: "a\nb" becomes "a\r\nb". enviarCCE strips the breaks separately for the text it
// sends.
QString TF_CartaCorrecaoEletronicaDetalhe::TextoDigitado() const {
    return cxMemoTextoCorrecao->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

// Locks the dialog during a send. exibirLog processes pending events, so without the lock the
// clerk could click OK again, close the dialog or change the text halfway through. Each way out of
// enviarCCE must release it, or the dialog can't be closed with its own button.
void TF_CartaCorrecaoEletronicaDetalhe::habilitarControles(bool habilitar) {
    if (habilitar)
        travaEnvio_.release();
    else
        travaEnvio_.lock({B_Grava, B_Sair, cxMemoTextoCorrecao});
}

// The send runs on the interface thread, so a line is painted only because pending events are
// processed here. Clicks and keys get through at the same moment, so callers must hold the lock
// and must have copied what they need from the controls.
void TF_CartaCorrecaoEletronicaDetalhe::exibirLog(const QString& texto, const QColor& cor) {
    logProgresso->addLine(texto, cor, cor == QColor(Qt::red));
    // A mail resent from the list window also logs here while the dialog is hidden, and the focus
    // must then stay where it is.
    if (isVisible()) logProgresso->setFocus();
    QCoreApplication::processEvents();
}

// Runs the send through the list window and judges it by getcStat: 135 is taken as the typed
// letter being registered. With another value the dialog stays open with its text, so the clerk
// can read the log and try again.
void TF_CartaCorrecaoEletronicaDetalhe::B_GravaClick(QObject*) {
    if (!janela) return;
    QString mensageiro;
    RetornaMensageiroEmpresa(vEmpresa, mensageiro);
    // The browser chose the window by the same setting; one changed since then sends nothing.
    const bool manager = mensageiro == QLatin1String("M");
    // Mode "M" belongs to TF_CartaCorrecaoEletronica and other modes to the other window class.
    // Both mismatches are refused: "M" with the other class, and another mode with this class.
    if (manager != bool(dynamic_cast<TF_CartaCorrecaoEletronica*>(janela))) {
        ui::Dialogs::messageDlg(QStringLiteral("O modo de transmissão da empresa foi alterado. Feche a tela e abra "
                                               "a carta de correção novamente."),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    janela->enviarCCE(this);
    if (janela->getcStat() != QLatin1String("135")) return;
    // The mail goes out after the letter is registered, so its failure doesn't undo the success.
    // The clerk is told that the letter was sent and that the mail must be repeated from the list.
    if (janela->getcStatusEmail())
        ui::Dialogs::messageDlg(QStringLiteral("Carta de Correção enviada com sucesso! "), ui::mtInformation, ui::mbOK);
    else
        ui::Dialogs::messageDlg(
            QStringLiteral("Carta de Correção enviada com sucesso! \rATENÇÃO: Ocorreu um erro de envio de e-mail do "
                           "xml ao destinatário. Por favor execute o reenvio de e-mail manualmente na tela anterior."),
            ui::mtWarning, ui::mbOK);
    close();
}

// --- The list window ---------------------------------------------------------------------------

TF_CartaCorrecaoEletronicaBase::TF_CartaCorrecaoEletronicaBase(QWidget* owner, bool comXmlCarta)
    : TF_EntryGrid5(owner),
      Q_NFe(DataBaseName(), QStringLiteral("Q_NFe")),
      DS_NFe(QStringLiteral("DS_NFe"), &Q_NFe),
      Q_DadosEmail(DataBaseName(), QStringLiteral("Q_DadosEmail")),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_UsuarioPreferencias(DataBaseName(), QStringLiteral("Q_UsuarioPreferencias")) {
    setCaption(QStringLiteral("Carta de Correção Eletrônica "));
    // The replacement is made in both cases, with empty text when the XML column isn't wanted; a
    // %1 left in place would reach the database as invalid SQL.
    Q_NFe.sql().setText(QString::fromUtf8(kSqlNFe).arg(comXmlCarta ? QString::fromUtf8(kXmlCCe) : QString()));
    MainTable.sql().setText(QString::fromUtf8(kSqlMainTable));
    // This is the one update statement set here, so saving a row of the list writes the two mail
    // columns and nothing else of the letter.
    UPD_MainTable.modifySQL().setText(QString::fromUtf8(kSqlAtualizaEmail));
    // The order by ID_ENTIDADE_EMAIL fixes the sending order, and so which address
    // EnviarXMLCCeDestinatario names as the last one.
    Q_DadosEmail.sql().setText(QStringLiteral(
        "SELECT /*PRG# 8994*/ E.* FROM ZELTA_VEN.ENTIDADE_EMAIL E WHERE E.TIPO_MAIL = 'FA' AND E.ID_ENTIDADE = "
        ":ID_ENTIDADE ORDER BY E.ID_ENTIDADE_EMAIL"));
    Q_Parametros.sql().setText(QStringLiteral(
        "SELECT /*PRG# 8994*/ T.* FROM ZELTA_NFE.PARAMETROS T WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_UsuarioPreferencias.sql().setText(QString::fromUtf8(kSqlUsuarioPreferencias));
    // gerenciarCCE reopens the query for each note, so the money format is applied at each open. A
    // missing column is tolerated.
    Q_NFe.afterOpen = [](db::DataSet& ds) {
        if (db::Field* v = ds.findField(QStringLiteral("VALOR_TOTAL"))) ui::setValueKind(*v, ui::ValueKind::Money);
    };

    // Buttons inherited from the base window get new roles here: the search becomes the mail
    // resend and the filter becomes the preview. Code that refers to B_Pesquisa_Principal or
    // B_Filtro in this window means those actions.
    B_Pesquisa_Principal->setCaption(QStringLiteral("&Reenviar Email"));
    B_Pesquisa_Principal->setVisible(true);
    B_Filtro->setCaption(QStringLiteral("Pre&view"));
    B_Print->setCaption(QStringLiteral("Im&prime"));
    // A letter can't be changed or deleted from this list, so these buttons go, and below them the
    // matching menu items, which would otherwise still offer the same actions.
    for (QWidget* b :
         {static_cast<QWidget*>(B_Altera), static_cast<QWidget*>(B_Exclui), static_cast<QWidget*>(B_Localiza)})
        b->setVisible(false);
    Altera1->setItemVisible(false);
    Exclui1->setItemVisible(false);
    Filtro1->setText(QStringLiteral("Pre&view"));
    Filtro1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Preview1 is a second name for the same menu item, not a new one: enabling or hiding either
    // affects both.
    Preview1 = Filtro1;
    ReenviarEmail1 = PopupMenu1->addItem(QStringLiteral("ReenviarEmail1"), QStringLiteral("Reenviar Email"),
                                         QKeySequence(Qt::CTRL | Qt::Key_R));
    ui::bindMenuClick(ReenviarEmail1, this, &TF_CartaCorrecaoEletronicaBase::ReenviarEmail1Click);

    // The header shows the note from Q_NFe, not the letters. placeFields hands back two of its
    // labels through labelInto, and setaLabelsNotaEntradaSaida retitles them for each note, so
    // those two rows must keep that entry.
    auto* cabecalho = new QWidget(this);
    auto* g = new QGridLayout(cabecalho);
    // Three captions and texts a line; the window keeps the two captions it retitles.
    using ui::ControlKind::Text;
    // clang-format off
    const ui::FieldRow kCampos[] = {
        {.name = "txtID_NOTA_FISCAL", .field = "ID_NOTA_FISCAL", .label = "Código", .kind = Text, .line = 0, .column = 1},
        {.name = "txtESPECIE", .field = "ESPECIE", .label = "Espécie", .kind = Text, .line = 0, .column = 3},
        {.name = "txtSERIE", .field = "SERIE", .label = "Série", .kind = Text, .line = 0, .column = 5},
        {.name = "txtNUMERO_DOCUMENTO", .field = "NUMERO_DOCUMENTO", .label = "Número", .kind = Text, .line = 1, .column = 1},
        {.name = "txtCHAVE_ACESSO", .field = "CHAVE_ACESSO", .label = "Chave de Acesso", .kind = Text, .line = 1, .column = 3},
        {.name = "txtDATA_EMISSAO", .field = "DATA_EMISSAO", .label = "Data Emissão", .kind = Text, .line = 1, .column = 5},
        {.name = "txtDATA_SAIDA_ENTRADA", .field = "DATA_SAIDA_ENTRADA", .label = "Data Saída/Entrada", .kind = Text, .line = 2, .column = 1, .labelName = "lblDataEntradaSaida", .labelInto = lblDataEntradaSaida},
        {.name = "txtCODIGO_ENTIDADE", .field = "CODIGO_ENTIDADE", .label = "Código Entidade", .kind = Text, .line = 2, .column = 3, .labelName = "lblCodigoClienteFornecedor", .labelInto = lblCodigoClienteFornecedor},
        {.name = "txtCNPJ_CPF_DEST", .field = "CNPJ_CPF_DEST", .label = "CNPJ/CPF", .kind = Text, .line = 2, .column = 5},
        {.name = "txtNOME_DEST", .field = "NOME_DEST", .label = "Razão Social", .kind = Text, .line = 3, .column = 1},
        {.name = "txtVALOR_TOTAL", .field = "VALOR_TOTAL", .label = "Valor Total", .kind = Text, .line = 3, .column = 3},
    };
    // clang-format on
    ui::placeFields(g, kCampos, &DS_NFe, cabecalho);
    ClientLayout()->addWidget(cabecalho);

    cxGrid1DBTableView1 = new ui::DataGrid(QStringLiteral("cxGrid1DBTableView1"), this);
    cxGrid1DBTableView1->setStyles(EstiloGrade());
    cxGrid1DBTableView1->setDataSource(&DS_MainTable);
    cxGrid1DBTableView1->addColumns(kColunas);
    // The clerk can't type in the grid; the rows change through EnviarXMLCCeDestinatario, which
    // edits MainTable in code.
    cxGrid1DBTableView1->setReadOnly(true);
    // A letter never mailed to the recipient stands out in red.
    cxGrid1DBTableView1->onDrawCell = [this](ui::GridCell& cell) {
        // The selected row returns early with white on dark blue, so the red of an unmailed letter
        // never falls on the selection colour.
        if (cell.selected) {
            cell.background = QColor(10, 36, 106);
            cell.textColor = Qt::white;
            return;
        }
        // The value is taken from the current record of MainTable, not from the cell, so this
        // depends on the grid having the drawn row current.
        const db::Field* email = MainTable.findField(QStringLiteral("EMAIL"));
        const QString texto = email ? email->asString() : QString();
        // Trimming is essential: a letter never mailed yields two blanks from the SQL, which an
        // empty test alone would take for a mail.
        cell.textColor = texto.trimmed().isEmpty() ? QColor(Qt::red) : QColor(Qt::black);
    };
    cxGridTV = cxGrid1DBTableView1;
    ClientLayout()->addWidget(cxGrid1DBTableView1, 1);

    ui::bindClick(B_Novo, this, &TF_CartaCorrecaoEletronicaBase::B_NovoClick);
    ui::bindClick(B_Pesquisa_Principal, this, &TF_CartaCorrecaoEletronicaBase::B_Pesquisa_PrincipalClick);
    resize(900, 520);

    // Created once with the window and reused for each letter. The back pointer set next is what
    // B_GravaClick sends through; without it the click does nothing.
    F_CartaCorrecaoEletronicaDetalhe = zelta::Application->createForm<TF_CartaCorrecaoEletronicaDetalhe>();
    F_CartaCorrecaoEletronicaDetalhe->janela = this;
}

// The window created the dialog without giving it an owner, so it also frees it here.
TF_CartaCorrecaoEletronicaBase::~TF_CartaCorrecaoEletronicaBase() {
    if (F_CartaCorrecaoEletronicaDetalhe) F_CartaCorrecaoEletronicaDetalhe->free();
}

QString TF_CartaCorrecaoEletronicaBase::ChaveAcesso() const {
    return Q_NFe.fieldByName("CHAVE_ACESSO").asString().trimmed();
}

int TF_CartaCorrecaoEletronicaBase::CodigoEmpresa() const {
    return Q_NFe.fieldByName("CODIGO_EMPRESA").asInteger();
}

// Entry point for one note: loads it, refuses it unless its situation is "A", then shows the list
// modally. On a refusal qtdeCCe keeps the value the caller passed; otherwise it returns the number
// of letters when the window closes.
void TF_CartaCorrecaoEletronicaBase::gerenciarCCE(int id_nota_fiscal, int& qtdeCCe) {
    Q_NFe.close();
    Q_NFe.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setAsInteger(id_nota_fiscal);
    Q_NFe.open();
    // The empty test must come first, since there is no row to read the situation from when the
    // note isn't found.
    if (Q_NFe.isEmpty() || Q_NFe.fieldByName("SITUACAO").asString() != QLatin1String("A")) {
        ui::Dialogs::messageBox(
            QStringLiteral("Somente é possível gerar carta de correção eletrônica para NFe Autorizada!"),
            QStringLiteral("Atenção"), ui::MB_ICONWARNING | ui::MB_OK);
        return;
    }
    setaLabelsNotaEntradaSaida();
    // Counts in the table because MainTable has one row even without letters and would give 1
    // instead of 0. Pending letters are included.
    const auto conta = [this] {
        return db::Query::scalar(
                   QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = :N"),
                   {{QStringLiteral("N"), Q_NFe.fieldByName("ID_NOTA_FISCAL").value()}}, 0)
            .toInt();
    };
    MainTable.close();
    MainTable.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setAsInteger(id_nota_fiscal);
    MainTable.open();
    qtdeCCe = conta();
    // A first reading for the window; enviarCCE reads the number again at each send, since another
    // user may add a letter while the list is open.
    LeProximoEvento();
    showModal();
    // Counted again because letters may have been sent, or refused and removed, while the window
    // was open.
    qtdeCCe = conta();
}

// TIPO_DOCUMENTO 1 is treated as an outgoing note, whose other party is a customer; other values
// get the supplier and entry captions. Q_NFe must already be open.
void TF_CartaCorrecaoEletronicaBase::setaLabelsNotaEntradaSaida() {
    const bool saida = Q_NFe.fieldByName("TIPO_DOCUMENTO").asInteger() == 1;
    lblCodigoClienteFornecedor->setText(saida ? QStringLiteral("Código Cliente") : QStringLiteral("Código Fornecedor"));
    lblDataEntradaSaida->setText(saida ? QStringLiteral("Data Saída") : QStringLiteral("Data Entrada"));
}

void TF_CartaCorrecaoEletronicaBase::LeProximoEvento() {
    idEvento = db::Query::scalar(
                   QString::fromUtf8(kSqlProximoEvento),
                   {{QStringLiteral("ID_NOTA_FISCAL"), Q_NFe.fieldByName("ID_NOTA_FISCAL").value()}}, 1)
                   .toInt();
}

// Clears what the last showing left behind and rereads the user's and the company's settings.
// CodigoEmpresa reads Q_NFe, so the window must be shown through gerenciarCCE, which opens that
// query first.
void TF_CartaCorrecaoEletronicaBase::FormShow(QObject* sender) {
    TF_EntryGrid5::FormShow(sender);
    protocolo_.clear();
    statusEmail_ = false;
    Q_UsuarioPreferencias.close();
    Q_UsuarioPreferencias.open();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(CodigoEmpresa());
    Q_Parametros.open();
    Atualiza_Tela();
}

void TF_CartaCorrecaoEletronicaBase::MainTableAfterOpen(db::DataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterOpen(dataSet);
    Atualiza_Tela();
}

void TF_CartaCorrecaoEletronicaBase::MainTableAfterPost(db::DataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterPost(dataSet);
    // The post alone doesn't end the save: applyUpdates sends the mail columns through
    // UPD_MainTable and commitUpdates follows. An exception in the first skips the second and
    // travels back through post to EnviarXMLCCeDestinatario, which reports it.
    MainTable.applyUpdates();
    MainTable.commitUpdates();
    Atualiza_Tela();
}

// Resend, preview and print need a real letter. For a note without letters MainTable holds one row
// with a null ID_NOTA_FISCAL_CCE, so testing for an empty table alone would enable them. The
// table's active state is tested first because this also runs when it may be closed.
void TF_CartaCorrecaoEletronicaBase::Atualiza_Tela() {
    const bool temCarta = MainTable.active() && !MainTable.isEmpty() &&
                          !MainTable.fieldByName("ID_NOTA_FISCAL_CCE").isNull();
    for (QWidget* b :
         {static_cast<QWidget*>(B_Print), static_cast<QWidget*>(B_Pesquisa_Principal), static_cast<QWidget*>(B_Filtro)})
        b->setEnabled(temCarta);
    for (ui::MenuItem* m : {ReenviarEmail1, Preview1, Imprime1}) m->setEnabled(temCarta);
}

void TF_CartaCorrecaoEletronicaBase::B_NovoClick(QObject*) {
    F_CartaCorrecaoEletronicaDetalhe->limparFormulario();
    // The dialog has no note of its own; it uses this company to check the transmission mode
    // before sending.
    F_CartaCorrecaoEletronicaDetalhe->vEmpresa = CodigoEmpresa();
    F_CartaCorrecaoEletronicaDetalhe->habilitarControles(true);
    F_CartaCorrecaoEletronicaDetalhe->showModal();
    Atualiza_Tela();
}

void TF_CartaCorrecaoEletronicaBase::exibirLog(const QString& texto, const QColor& cor) {
    F_CartaCorrecaoEletronicaDetalhe->exibirLog(texto, cor);
}

// Rereads the list for the same note and goes back to the given letter. The position matters
// beyond display: EnviarXMLCCeDestinatario edits the current row, so enviarCCE must come through
// here with the new letter's id before mailing. A null id leaves the position the open gave.
void TF_CartaCorrecaoEletronicaBase::ReabreMainTable(const QVariant& idCCe) {
    MainTable.close();
    MainTable.open();
    if (!idCCe.isNull()) MainTable.locate(QStringLiteral("ID_NOTA_FISCAL_CCE"), idCCe);
    Atualiza_Tela();
}

// Checks the note's situation, settles a pending letter or prepares the typed one, registers it
// through RegistraCarta, reloads the list and mails the XML. Errors end in the dialog's log and a
// message rather than reaching the caller, so B_GravaClick has to read the outcome from getcStat.
void TF_CartaCorrecaoEletronicaBase::enviarCCE(QObject*) {
    TF_CartaCorrecaoEletronicaDetalhe& d = *F_CartaCorrecaoEletronicaDetalhe;
    const auto habilita = [&d] { d.habilitarControles(true); };
    try {
        LeProximoEvento();
        // Cleared before anything can fail, so that a 135 from an earlier send isn't taken for the
        // success of this one.
        cStat_.clear();
        situacao_.clear();
        motivo_.clear();
        protocolo_.clear();
        xmlCCe_.clear();
        // The letter goes as it stood at the click: the log's repaints let events through.
        const QString digitado = d.TextoDigitado();
        d.habilitarControles(false);
        d.logProgresso->clear();
        exibirLog(QStringLiteral("Configurando transmissão"));
        exibirLog(QStringLiteral("Consultando situação da NFe..."));
        ConsultaSituacao();
        // The exception carries the reason to the handler at the end, before a sequence value or
        // an event number has been used.
        if (!SituacaoAutorizada()) throw Exception(motivo_);

        // A letter sent before whose reply was lost holds its event number:
        // it is settled first, under that number and text, before a new one.
        db::Query pendente(DataBaseName());
        // The oldest pending letter is taken, one per send. With events 2 and 3 both pending, this
        // send settles 2 and the next one settles 3, before the new text can go out.
        pendente.open(QString::fromUtf8(kSqlCartaPendente),
                      {{QStringLiteral("ID_NOTA_FISCAL"), Q_NFe.fieldByName("ID_NOTA_FISCAL").value()}});
        const bool resolvendo = !pendente.isEmpty();
        // Two forms of the same text travel on: without line breaks for the service, and as typed
        // for the table.
        QString texto = removeCaracteresEnter(digitado);
        QString textoGravado = digitado;
        double idCCe = 0;
        if (resolvendo) {
            idCCe = pendente.fieldByName("ID_NOTA_FISCAL_CCE").asFloat();
            // Replaces the number LeProximoEvento gave. With event 1 registered and event 2
            // pending, that was 3, but the repeated request must go out as 2.
            idEvento = int(pendente.fieldByName("SEQUENCIAL_EVENTO").asInteger());
            textoGravado = pendente.fieldByName("TEXTO_CORRECAO").asString();
            texto = removeCaracteresEnter(textoGravado);
            exibirLog(QStringLiteral("Resolvendo a CCe do evento %1, enviada antes sem resposta...").arg(idEvento));
        } else {
            // The id is drawn before the insert because the same value is needed to register or
            // delete the row and to find it again in the list.
            idCCe = ProximoValorSequence(QStringLiteral("ZELTA_NFE.SQ_NOTA_FISCAL_CCE"));
        }
        bool registrada = false;
        try {
            registrada = RegistraCarta(idCCe, texto, textoGravado, resolvendo);
        } catch (const Exception& e) {
            // A lost reply (the letter pending) or a service nobody reached; a write's failure goes on below.
            if (!dynamic_cast<const net::OwedCallPending*>(&e) && !dynamic_cast<const net::NetError*>(&e)) throw;
            // The dialog stays open after this. If the reply was lost, the row is still pending
            // and the next click on OK settles it first.
            ui::Dialogs::messageDlg(QStringLiteral("Problemas ao enviar CCe!\r") + TraduzMensagemErro(e.message()), ui::mtError, ui::mbOK);
            habilita();
            return;
        }
        // Two outcomes are told apart: an error raised by the service call, kept in envioFalhou_,
        // and a reply that doesn't register the event, described by situacao_ and motivo_. The
        // second goes through the handler below and so also reaches the log in red.
        if (!registrada) {
            if (envioFalhou_) {
                ui::Dialogs::messageDlg(QStringLiteral("Problemas ao enviar CCe!\r") + envioFalhou_->message(),
                                        ui::mtError, ui::mbOK);
                envioFalhou_.reset();
                habilita();
                return;
            }
            throw Exception(QStringLiteral("    > ") + situacao_ + QStringLiteral("\r\n    > ") + motivo_ +
                            QStringLiteral("\r\rFalha no envio, CCe não registrada."));
        }
        // The clerk's new letter is not sent yet: no success for it.
        if (!resolvendo) cStat_ = QStringLiteral("135");
        LogaRegistro();
        exibirLog(QStringLiteral("CCe enviada com sucesso!"));
        // Must come before the mail, so that the letter just registered is the current row when
        // the mail date is written.
        ReabreMainTable(idCCe);
        // An error here goes to the handler below, but for a new letter cStat_ is already 135, so
        // B_GravaClick still reports it as sent, with the mail warning.
        EnviarXMLCCeDestinatario(false);
        if (resolvendo)
            ui::Dialogs::messageDlg(QStringLiteral("A CCe do evento %1, enviada antes sem resposta, está registrada.\r"
                                                   "Envie a nova correção novamente.")
                                        .arg(idEvento),
                                    ui::mtInformation, ui::mbOK);
        habilita();
    } catch (const std::exception& e) {
        // Released before the message, so the controls are usable again whichever step failed.
        habilita();
        exibirLog(ui::exceptionMessage(e), Qt::red);
        ui::Dialogs::messageDlg(kFalhaTransmissao, ui::mtError, ui::mbOK);
    }
}

// The letter's row takes its event number before the call (committed): the
// authority may register the event whatever becomes of its reply, and no later
// letter of the note may take that number. The reply registers the row or,
// on a refusal, removes it; a lost reply leaves it for the next send to settle.
bool TF_CartaCorrecaoEletronicaBase::RegistraCarta(double idCCe, const QString& texto, const QString& textoGravado,
                                                   bool resolvendo) {
    // The steps below capture this function's locals by reference, so they are valid only while
    // callOwed runs, before the return. An error left from an earlier send is dropped first, since
    // its presence alone means failure.
    envioFalhou_.reset();
    bool registrada = false;
    net::OwedCall passos;
    passos.subject = QStringLiteral("O evento %1 da CCe").arg(idEvento);
    passos.databaseName = DataBaseName();
    passos.mark = [&] {
        // A letter being settled already has its row with this event number; inserting again would
        // give the same event two rows.
        if (resolvendo) return;
        db::Query q(DataBaseName(), QStringLiteral("Q_InsereCCe"));
        q.sql().setText(QString::fromUtf8(kSqlInsereCarta));
        q.paramByName(QStringLiteral("ID_NOTA_FISCAL_CCE")).setAsFloat(idCCe);
        q.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(Q_NFe.fieldByName("ID_NOTA_FISCAL").value());
        q.paramByName(QStringLiteral("TEXTO_CORRECAO")).setAsString(textoGravado);
        q.paramByName(QStringLiteral("SEQUENCIAL_EVENTO")).setAsInteger(idEvento);
        q.paramByName(QStringLiteral("DATA_REGISTRO_EVENTO")).setValue(QVariant());
        q.paramByName(QStringLiteral("XML")).setValue(QVariant());
        q.execSql();
    };
    const auto apaga = [&] {
        db::Query q(DataBaseName());
        q.sql().setText(QString::fromUtf8(kSqlApagaCartaPendente));
        q.paramByName(QStringLiteral("ID_NOTA_FISCAL_CCE")).setAsFloat(idCCe);
        q.execSql();
    };
    passos.unmark = apaga;
    passos.call = [&] {
        try {
            EnviaEvento(texto);
        } catch (const net::NetError&) {
            // This clause must stand before the one for Exception, which would otherwise absorb a
            // network failure as if the service had answered. Rethrown, it reaches callOwed as an
            // unanswered call.
            throw;
        } catch (const Exception& e) {
            // The service answered with its own error: it registered nothing.
            envioFalhou_ = std::make_unique<Exception>(e);
        }
    };
    passos.record = [&] {
        // A duplicate of the letter's own number, asked again, is the event the authority already holds.
        const bool duplicada = resolvendo && (motivo_.contains(QStringLiteral("Duplicidade"), Qt::CaseInsensitive) ||
                                              situacao_.trimmed() == u"573");
        // A service error rules out registration before the reply is looked at. Code 573 counts as
        // registered when a pending letter is asked again; for a new letter the same code is no
        // proof that this text was accepted, so the row is removed.
        registrada = !envioFalhou_ && (EventoRegistrado() || duplicada);
        if (!registrada) {
            // Deleting the row frees its number: if event 3 is refused, the next LeProximoEvento
            // gives 3 again.
            apaga();
            return;
        }
        db::Query q(DataBaseName());
        q.sql().setText(QString::fromUtf8(kSqlRegistraCarta));
        // The date comes from the database server's clock at the time of recording, not from the
        // service's reply.
        q.paramByName(QStringLiteral("DATA_REGISTRO_EVENTO")).setAsDateTime(DataHoraServidor());
        q.paramByName(QStringLiteral("XML")).setAsMemo(xmlCCe_);
        q.paramByName(QStringLiteral("ID_NOTA_FISCAL_CCE")).setAsFloat(idCCe);
        q.execSql();
        // kSqlRegistraCarta changes no row when the letter is already registered or gone, so the
        // result is checked with a count of the row by id instead of being assumed.
        db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL_CCE = :ID"),
                           {{QStringLiteral("ID"), idCCe}});
        // Without a protocol the column stays null. The registration date written above is enough
        // to keep the letter from being picked up as pending.
        if (protocolo_.isEmpty()) return;
        try {
            db::Query p(DataBaseName(), QStringLiteral("Q_ProtocoloCCe"));
            p.sql().setText(QString::fromUtf8(kSqlProtocolo));
            p.paramByName(QStringLiteral("NUMERO_PROTOCOLO")).setAsString(protocolo_);
            p.paramByName(QStringLiteral("ID_NOTA_FISCAL_CCE")).setAsFloat(idCCe);
            p.execSql();
        } catch (const std::exception& e) {
            // The authority already holds the event at this point, so the failure is logged and
            // goes no further; registrada stays true.
            exibirLog(QStringLiteral("Evento registrado porém houve erro ao recuperar número do protocolo! Erro ") +
                          ui::exceptionMessage(e),
                      Qt::red);
        }
    };
    net::callOwed(passos);
    return registrada;
}

// Serves both the send, which logs its progress, and the resend from the list, which shows
// messages. It mails the recipient's addresses one by one, then records date and user on the
// current letter. Failures leave as an Exception for the caller to show.
void TF_CartaCorrecaoEletronicaBase::EnviarXMLCCeDestinatario(bool reenviandoEmail) {
    // Taken before the mails go out, because ReabreMainTable needs it to return to this letter.
    const QVariant atual = MainTable.fieldByName("ID_NOTA_FISCAL_CCE").value();
    try {
        statusEmail_ = false;
        PreparaEmail();
        exibirLog(QStringLiteral("Carregando dados de email do Destinatário..."));
        Q_DadosEmail.close();
        Q_DadosEmail.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(Q_NFe.fieldByName("CODIGO_ENTIDADE").value());
        // The SQL set in the constructor has just ID_ENTIDADE; the company is bound when the query
        // in use names such a parameter, so a different SQL can filter by it.
        if (Q_DadosEmail.findParam(QStringLiteral("CODIGO_EMPRESA")))
            Q_DadosEmail.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(CodigoEmpresa());
        Q_DadosEmail.open();
        const QString semEmail = QStringLiteral("Não Existe Emails Cadastrados para o Destinatário.");
        if (Q_DadosEmail.isEmpty()) {
            // A resend has nothing else to do, so it fails with a message. After a send the letter
            // is already registered, so the lack of addresses is logged and statusEmail_ stays
            // false.
            if (reenviandoEmail) throw Exception(semEmail);
            exibirLog(semEmail, Qt::red);
            return;
        }
        exibirLog(QStringLiteral("Enviando XML para destinatarios..."));
        QString ultimo;
        // An error at one address ends the loop: those before it have been mailed, those after it
        // haven't, and the mail date isn't written. The messages below name just the last address,
        // so with three of them the third is shown.
        for (Q_DadosEmail.first(); !Q_DadosEmail.eof(); Q_DadosEmail.next()) {
            ultimo = Q_DadosEmail.fieldByName("EMAIL").asString();
            EnviaEmail(ultimo);
        }
        if (reenviandoEmail)
            ui::Dialogs::messageDlg(QStringLiteral("XML da Carta de Correção Eletrônica enviado com sucesso para o "
                                                   "Destinatário da NFe!\rEnviada para: ") +
                                        ultimo,
                                    ui::mtInformation, ui::mbOK);
        else
            exibirLog(QStringLiteral("    > XML enviado para ") + ultimo);
        // Set before the bookkeeping, since the mails have already gone even if writing the date
        // fails.
        statusEmail_ = true;
        MainTable.edit();
        MainTable.fieldByName("DATA_ULTIMO_EMAIL").setAsDateTime(DataHoraServidor());
        MainTable.fieldByName("USUARIO_ULTIMO_EMAIL").setAsString(UsuarioAtual());
        // Posting runs MainTableAfterPost, which carries the two columns to the database.
        MainTable.post();
        // EMAIL is built by the SQL, so the new date shows, and the row loses its red, only after
        // a reread.
        ReabreMainTable(atual);
    } catch (const std::exception& e) {
        // A failure between edit and post would leave the list in edit state; failures before the
        // edit find nothing to cancel.
        if (MainTable.state() == db::State::Edit) MainTable.cancel();
        throw Exception(ui::exceptionMessage(e));
    }
}

void TF_CartaCorrecaoEletronicaBase::B_Pesquisa_PrincipalClick(QObject*) {
    if (ui::Dialogs::messageBox(QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?"),
                                QStringLiteral("Atenção"), ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::IDYES)
        return;
    try {
        // Mails the letter on the current row of the list; the button is enabled by Atualiza_Tela
        // when there is one.
        EnviarXMLCCeDestinatario(true);
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao reenviar e-mail!\r") + TraduzMensagemErro(ui::exceptionMessage(e)),
                                ui::mtError, ui::mbOK);
    }
}

// Goes through the button so that the menu and the button share the same confirmation and error
// handling.
void TF_CartaCorrecaoEletronicaBase::ReenviarEmail1Click(QObject*) { ui::performClick(B_Pesquisa_Principal); }

// Leaves both reference arguments as the caller passed them.
void TF_CartaCorrecaoEletronicaBase::enviarCCE(double, QString&, bool&) {
    // The CT-e's letters are not sent from these windows.
}

void TF_CartaCorrecaoEletronicaBase::SetParametroMensageiro(const QString&) {}

} // namespace zelta
