// "Notificação": e-mail notices queued for the mailer.
#include "receivables/U_Notify.h"
#include "platform/db/MarkRows.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Transaction.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelta {

namespace {

// ORDEM puts the process's default sender ahead of the logged-in user's own addresses, and the
// combo preselects its first row, so the default wins when there is one. UNION ALL keeps repeats:
// a user whose own address is also the default sees it twice.
const char* const kSqlRemetente =
    "SELECT P.REMETENTE_DEFAULT EMAIL, 1 ORDEM FROM ZELTA.PROCESSO_NOTIFICACAO P "
    " WHERE P.ID_PROCESSO_NOTIFICACAO = :PROCESSO AND P.REMETENTE_DEFAULT IS NOT NULL "
    "UNION ALL "
    "SELECT EE.EMAIL, 2 ORDEM FROM ZELTA_RH.FUNCIONARIO F, ZELTA_VEN.ENTIDADE_EMAIL EE "
    " WHERE EE.ID_ENTIDADE = F.ID_ENTIDADE AND TRIM(F.USERNAME) = TRIM(USER) "
    "ORDER BY 2";

// The code and the name fall back separately to the entity's client records when the entity's own
// column is null. MIN keeps each subquery to one row when the entity has several clients, which
// Oracle would otherwise refuse.
const char* const kSqlEntidade =
    "SELECT NVL(E.CODIGO_ENTIDADE, (SELECT MIN(C.CODIGO_CLIENTE) FROM ZELTA_FIN.CLIENTE C "
    "                                WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)) CODIGO, "
    "       NVL(E.NOME, (SELECT MIN(C.RAZAO_SOCIAL) FROM ZELTA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)) "
    "NOME "
    "  FROM ZELTA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = :ID";

// A row without TIPO_MAIL counts as 'PE', the same reading GravarEmailsEntidade uses when it looks
// for an existing address. The order by id fixes the order in which the addresses are joined in
// the grid.
const char* const kSqlEmailsTipo =
    "SELECT EMAIL FROM ZELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID AND NVL(TIPO_MAIL, 'PE') = :TIPO "
    " ORDER BY ID_ENTIDADE_EMAIL";

// The characters no address of a notice may hold (one backslash among them).
const QString kProibidos = QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");

void Avisa(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

// The parent widget owns the button, so nobody deletes it by hand. The object name is read as
// Latin-1, but the title as UTF-8, because titles such as "Inverter Seleção" carry accents.
ui::SpeedButton* Botao(const char* nome, const char* titulo, QWidget* pai, QLayout* l) {
    auto* b = new ui::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(titulo), pai);
    l->addWidget(b);
    return b;
}

// A null variant becomes an empty string, so callers can trim, compare and test for emptiness
// without a separate null check.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The attachments of the notice that go to its entity, in the list's order.
QList<TAnexo> AnexosDaEntidade(const TNotificacoes& n) {
    QList<TAnexo> anexos;
    const double entidade = n.Entidade.idEntidade.toDouble();
    for (const auto& [nome, anexo] : n.ListaAnexos) {
        // A null owner reads as 0 as well, and so goes to everyone. For a notice to entity 15,
        // files owned by 0, 15 and 22 give the first two.
        const double dono = anexo.idEntidade.toDouble();
        if (dono == 0 || dono == entidade) anexos << anexo;
    }
    return anexos;
}

// Queues one notice and its files in one transaction; the text of a failure
// names its step.
void InsereNotificacao(const TNotificacoes& n) {
    // Chosen once, so the names written into the <LISTA_ANEXO> tag and the files stored with the
    // notice come from the same list.
    const QList<TAnexo> anexos = AnexosDaEntidade(n);
    QStringList nomes;
    for (const TAnexo& a : anexos) nomes << Texto(a.nomeArquivo);
    // Worked on as a copy: the file list is filled in for this insert and the caller's entity
    // keeps its tags as they were.
    TEntidade tags = n.Entidade;
    // The list is filled in just when the caller registered the tag; otherwise the placeholder
    // stays in the text as written. With a.pdf and b.pdf attached, the value is "a.pdf; b.pdf".
    if (tags.possuiTag(QStringLiteral("<LISTA_ANEXO>")))
        tags.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), nomes.join(QStringLiteral("; ")));

    // This query runs no statement; it supplies the database the transaction is opened on, the one
    // the inserts below name through DataBaseName().
    db::Query base(DataBaseName());
    db::Transaction transacao(base.database());
    QVariant id;
    try {
        // The id is drawn before the insert because the attachment rows further down need it to
        // point at their notice.
        id = db::Query::scalar(QStringLiteral("SELECT ZELTA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL"));
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral(
            "INSERT INTO ZELTA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, "
            "TIPO, "
            "REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) VALUES (:ID, "
            ":PROCESSO, "
            "SYSDATE, TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :EMPRESA)"));
        q.paramByName(QStringLiteral("ID")).setValue(id);
        q.paramByName(QStringLiteral("PROCESSO")).setValue(n.idProcesso);
        q.paramByName(QStringLiteral("REMETENTE")).setValue(n.remetente);
        q.paramByName(QStringLiteral("DESTINATARIO")).setValue(n.destinatario);
        // Tags are replaced here, at the moment of queuing, so the notice in memory still holds
        // the template text. The message is treated the same way below.
        q.paramByName(QStringLiteral("ASSUNTO")).setValue(tags.aplica(Texto(n.assunto)));
        q.paramByName(QStringLiteral("MENSAGEM")).setValue(tags.aplica(Texto(n.mensagem)));
        q.paramByName(QStringLiteral("TABELA")).setValue(n.tabela);
        q.paramByName(QStringLiteral("CHAVE")).setValue(Texto(n.chave));
        q.paramByName(QStringLiteral("EMPRESA")).setValue(n.codigoEmpresa);
        q.execSql();
    } catch (const std::exception& e) {
        // Failures of any standard kind are turned into an Exception, the type notificar catches,
        // so one bad notice does not stop the rest of the batch.
        throw Exception(QStringLiteral("Erro ao gerar Notificação. Erro: ") +
                        TraduzMensagemErro(ui::exceptionMessage(e)));
    }
    for (const TAnexo& anexo : anexos) {
        try {
            QFile arquivo(Texto(anexo.caminhoArquivo));
            // Thrown inside the try on purpose: the handler below catches it too and puts the
            // attachment prefix in front of the text.
            if (!arquivo.open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + arquivo.fileName() + u'.');
            db::Query q(DataBaseName());
            q.sql().setText(QStringLiteral(
                "INSERT INTO ZELTA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, NOME_ARQUIVO, "
                "TAMANHO_ARQUIVO, ANEXO) VALUES (ZELTA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :NOME, :TAMANHO, :ARQUIVO)"));
            q.paramByName(QStringLiteral("ID")).setValue(id);
            q.paramByName(QStringLiteral("NOME")).setValue(anexo.nomeArquivo);
            q.paramByName(QStringLiteral("TAMANHO")).setValue(anexo.tamanhoArquivo);
            // The content is read when the notice is queued, not when the file was attached. The
            // file must therefore still be at its path, and edits made in between are what gets
            // stored. It is held whole in memory.
            q.paramByName(QStringLiteral("ARQUIVO")).setAsBlob(arquivo.readAll());
            q.execSql();
        } catch (const std::exception& e) {
            throw Exception(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") +
                            TraduzMensagemErro(ui::exceptionMessage(e)));
        }
    }
    // Reached after the notice and all its files are in; an exception above leaves without
    // committing, so a notice is not queued with part of its attachments.
    transacao.commit();
}

} // namespace

// --- The model -----------------------------------------------------------------------------

void TEntidade::adicionarTag(const QString& variavel, const QVariant& valor) {
    // A null value is stored as empty text. The tag stays registered, so aplica removes the
    // placeholder from the text instead of leaving it visible.
    const QString texto = Texto(valor);
    for (auto& [nome, atual] : tags_)
        if (nome == variavel) {
            // Replaced in place to keep the tag's position, since aplica works through the list in
            // order. The name is compared with its exact case here, although aplica ignores case:
            // "<Nome>" and "<NOME>" are two entries, and the first one replaces both spellings.
            atual = texto;
            return;
        }
    tags_.append({variavel, texto});
}

bool TEntidade::possuiTag(const QString& variavel) const {
    for (const auto& [nome, valor] : tags_)
        if (nome == variavel) return true;
    return false;
}

QString TEntidade::aplica(QString texto) const {
    // Each replacement works on the result of the previous one, so a value may itself contain a
    // tag added later. If <A> is "x <B>" and <B>, added after it, is "1", then "<A>" becomes "x
    // 1"; added the other way round, the "<B>" stays in the text.
    for (const auto& [nome, valor] : tags_) texto.replace(nome, valor, Qt::CaseInsensitive);
    return texto;
}

// --- The window ----------------------------------------------------------------------------

TF_Notify::TF_Notify(QWidget* owner)
    : TF_Single_Form5(owner),
      qryRemetente(DataBaseName(), QStringLiteral("qryRemetente")),
      qryDestinatario(QStringLiteral("qryDestinatario")),
      dsDestinatario(QStringLiteral("dsDestinatario"), &qryDestinatario) {
    // The widgets and dataset fields are built before fireCreate, so whatever it triggers can
    // already use them.
    MontaTela();
    fireCreate();
}

TF_Notify::~TF_Notify() = default;

void TF_Notify::MontaTela() {
    setObjectName(QStringLiteral("F_Notify"));
    setCaption(QStringLiteral("Notificação"));
    // Both lookup buttons reach this shared search window through its global pointer, so it is
    // created here if nothing has done so yet.
    if (!F_PesquisaGlobal2 && Application) F_PesquisaGlobal2 = Application->createForm<TF_PesquisaGlobal2>();

    // One row per recipient, held in memory. SELECIONADO is 1 or 0, and EMAIL is wide because it
    // holds all of the recipient's addresses in one text, separated by semicolons.
    qryDestinatario.addField(QStringLiteral("SELECIONADO"), db::FieldType::Integer);
    qryDestinatario.addField(QStringLiteral("CODIGO_CLIENTE"), db::FieldType::Integer);
    qryDestinatario.addField(QStringLiteral("RAZAO_SOCIAL"), db::FieldType::String, db::FieldKind::Data, 100);
    qryDestinatario.addField(QStringLiteral("EMAIL"), db::FieldType::String, db::FieldKind::Data, 2000);
    qryDestinatario.addField(QStringLiteral("ID_ENTIDADE"), db::FieldType::Float);
    qryRemetente.sql().setText(QString::fromUtf8(kSqlRemetente));

    btnEnviar =
        AdicionaBotao(QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"), QStringLiteral("Enviar Notificação"));

    auto* corpo = new QWidget(this);
    auto* l = new QVBoxLayout(corpo);
    auto* linhaRemetente = new QHBoxLayout;
    linhaRemetente->addWidget(new QLabel(QStringLiteral("Remetente"), corpo));
    cmbRemetente = new QComboBox(corpo);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    cmbRemetente->setEditable(false);
    linhaRemetente->addWidget(cmbRemetente, 1);
    l->addLayout(linhaRemetente);

    auto* destinatarios = new QGroupBox(QStringLiteral("Destinatários"), corpo);
    destinatarios->setObjectName(QStringLiteral("gbDestinatarios"));
    auto* ld = new QHBoxLayout(destinatarios);
    grdDestinatarios = new ui::DataGrid(QStringLiteral("grdDestinatarios"), destinatarios);
    grdDestinatarios->setDataSource(&dsDestinatario);
    // The checked value must stay "1": btnEnviarClick takes the rows whose SELECIONADO equals 1.
    grdDestinatarios
        ->addColumn(QStringLiteral("grdDestinatariosSELECIONADO"), QStringLiteral("SELECIONADO"), QStringLiteral(" "),
                    24)
        ->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    grdDestinatarios
        ->addColumn(QStringLiteral("grdDestinatariosCODIGO"), QStringLiteral("CODIGO_CLIENTE"),
                    QStringLiteral("Código"), 70)
        ->setReadOnly(true);
    grdDestinatarios
        ->addColumn(QStringLiteral("grdDestinatariosRAZAO"), QStringLiteral("RAZAO_SOCIAL"),
                    QStringLiteral("Razão Social"), 240)
        ->setReadOnly(true);
    // Unlike the code and the name, the address is left editable, so the clerk can correct it or
    // type several separated by semicolons.
    grdDestinatarios->addColumn(QStringLiteral("grdDestinatariosEMAIL"), QStringLiteral("EMAIL"),
                                QStringLiteral("e-mail"), 300);
    ld->addWidget(grdDestinatarios, 1);
    auto* botoes = new QVBoxLayout;
    btnEmailDestinatario = Botao("btnEmailDestinatario", "+ e-mail", destinatarios, botoes);
    btnEmailDestinatario->setToolTip(QStringLiteral("Adicionar e-mail ao destinatário"));
    btnSelecionarTodos = Botao("btnSelecionarTodos", "Selecionar Todos", destinatarios, botoes);
    btnDesmarcarTodos = Botao("btnDesmarcarTodos", "Desmarcar Todos", destinatarios, botoes);
    btnInverterSelecao = Botao("btnInverterSelecao", "Inverter Seleção", destinatarios, botoes);
    botoes->addStretch(1);
    ld->addLayout(botoes);
    l->addWidget(destinatarios, 1);

    auto* linhaAssunto = new QHBoxLayout;
    linhaAssunto->addWidget(new QLabel(QStringLiteral("Assunto"), corpo));
    edtAssunto = new QLineEdit(corpo);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    linhaAssunto->addWidget(edtAssunto, 1);
    btnLocalizarAssunto = Botao("btnLocalizarAssunto", "...", corpo, linhaAssunto);
    btnLocalizarAssunto->setToolTip(QStringLiteral("Selecionar o Assunto"));
    l->addLayout(linhaAssunto);
    l->addWidget(new QLabel(QStringLiteral("Mensagem"), corpo));
    meMensagens = new QPlainTextEdit(corpo);
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    l->addWidget(meMensagens);

    pnlAnexo = new QGroupBox(QStringLiteral("Anexo"), corpo);
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto* la = new QHBoxLayout(pnlAnexo);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    lvAnexos->setColumnWidth(0, 360);
    la->addWidget(lvAnexos, 1);
    auto* botoesAnexo = new QVBoxLayout;
    btnAnexarArquivo = Botao("btnAnexarArquivo", "Anexar Arquivo", pnlAnexo, botoesAnexo);
    btnRemoverAnexo = Botao("btnRemoverAnexo", "Remover Anexo", pnlAnexo, botoesAnexo);
    botoesAnexo->addStretch(1);
    la->addLayout(botoesAnexo);
    l->addWidget(pnlAnexo);
    ClientLayout()->addWidget(corpo, 1);

    ui::bindClick(btnEnviar, this, &TF_Notify::btnEnviarClick);
    ui::bindClick(btnEmailDestinatario, this, &TF_Notify::btnEmailDestinatarioClick);
    ui::bindClick(btnLocalizarAssunto, this, &TF_Notify::btnLocalizarAssuntoClick);
    ui::bindClick(btnAnexarArquivo, this, &TF_Notify::btnAnexarArquivoClick);
    ui::bindClick(btnRemoverAnexo, this, &TF_Notify::btnRemoverAnexoClick);
    ui::bindClick(btnSelecionarTodos, this, &TF_Notify::btnSelecionarTodosClick);
    ui::bindClick(btnDesmarcarTodos, this, &TF_Notify::btnDesmarcarTodosClick);
    ui::bindClick(btnInverterSelecao, this, &TF_Notify::btnInverterSelecaoClick);
    // Wrapped in a lambda because the signal carries the item and column, while the handler takes
    // no arguments and reads the current item itself.
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this, [this] { lvAnexosDblClick(); });
    resize(760, 620);
}

QString TF_Notify::tipoEmailProcesso(double processo, const QString& outro) {
    if (processo == 1) return QStringLiteral("FI");
    if (processo == 2) return QStringLiteral("CP");
    return outro;
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString& tabela,
                                      const QList<QPair<QString, TEntidade>>& ListaEntidade, double vCodigoEmpresa,
                                      bool vExibiListaAnexos) {
    // These values are kept for the later handlers: the process selects the address type and the
    // subject templates, and all three are copied into the notices on sending.
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // Without the attachment panel the message box is 130 pixels taller and takes over its room.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    // Closed first so that reopening runs the query again with the new process, since the window
    // may be prepared more than once.
    qryRemetente.close();
    qryRemetente.paramByName(QStringLiteral("PROCESSO")).setValue(idProcesso);
    qryRemetente.open();
    cmbRemetente->clear();
    for (qryRemetente.first(); !qryRemetente.eof(); qryRemetente.next())
        cmbRemetente->addItem(qryRemetente.fieldByName("EMAIL").asString());
    // With no sender found nothing is selected, the combo's text is empty, and validarListaDeEmail
    // refuses the batch.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);

    qryDestinatario.close();
    qryDestinatario.open();
    const QString tipo = tipoEmailProcesso(idProcesso, QString());
    for (const auto& [chave, entidade] : ListaEntidade) {
        db::Query dados(DataBaseName());
        dados.open(QString::fromUtf8(kSqlEntidade), {{QStringLiteral("ID"), entidade.idEntidade}});
        QStringList emails;
        // Processes without a type of their own start with an empty address; the clerk types one
        // or picks it with the "+ e-mail" button.
        if (!tipo.isEmpty()) {
            db::Query q(DataBaseName());
            q.open(QString::fromUtf8(kSqlEmailsTipo),
                   {{QStringLiteral("ID"), entidade.idEntidade}, {QStringLiteral("TIPO"), tipo}});
            for (; !q.eof(); q.next()) emails << q.fieldByName("EMAIL").asString().trimmed();
        }
        qryDestinatario.append();
        qryDestinatario.fieldByName("SELECIONADO").setAsInteger(1);
        // An entity the query does not find still gets its row, with code and name left null, so
        // the clerk sees every entity the caller passed.
        qryDestinatario.fieldByName("CODIGO_CLIENTE")
            .setValue(dados.isEmpty() ? QVariant() : dados.fieldByName("CODIGO").value());
        qryDestinatario.fieldByName("RAZAO_SOCIAL")
            .setValue(dados.isEmpty() ? QVariant() : dados.fieldByName("NOME").value());
        qryDestinatario.fieldByName("EMAIL").setAsString(emails.join(u';'));
        qryDestinatario.fieldByName("ID_ENTIDADE").setValue(entidade.idEntidade);
        qryDestinatario.post();
    }
    qryDestinatario.first();
    // Kept because the grid rows carry just the entity id; btnEnviarClick looks here for the tags
    // that belong to it.
    ListaEntidades = ListaEntidade;
}

// The file name is the key of the list, whatever the folder or the entity: a second "boleto.pdf"
// is refused even if it comes from another directory. btnRemoverAnexoClick and lvAnexosDblClick
// rely on this to find the file from the name shown.
bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    const QString nome = Texto(anexo.nomeArquivo);
    for (const auto& [existente, a] : listaAnexos)
        if (existente == nome) return false;
    TAnexo copia = anexo;
    // The argument decides the recipient; an idEntidade already set in the caller's attachment is
    // overwritten.
    copia.idEntidade = idEntidade;
    listaAnexos.append({nome, copia});
    // Before the window is shown there is nothing to refresh, because FormShow draws the list.
    if (isVisible()) mostraAnexos();
    return true;
}

void TF_Notify::mostraAnexos() {
    // The list is redrawn from listaAnexos, which holds the real data. Clearing deletes the tree's
    // items, so pointers to them are no longer valid after this call.
    lvAnexos->clear();
    for (const auto& [nome, anexo] : listaAnexos) new QTreeWidgetItem(lvAnexos, {nome, Texto(anexo.tamanhoArquivo)});
}

void TF_Notify::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // Shows the attachments the caller added before opening the window.
    mostraAnexos();
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString& caminho) {
    const QFileInfo arquivo(caminho);
    // Read as the 32-bit number the list always showed.
    const qint32 n = arquivo.exists() ? static_cast<qint32>(arquivo.size()) : -1;
    const QString mascara = QStringLiteral("#.##");
    if (n > 1073741824)
        return core::formatFloat(mascara, core::Decimal(n) / core::Decimal(1073741824)) + QStringLiteral(" Gb");
    if (n > 1048576)
        return core::formatFloat(mascara, core::Decimal(n) / core::Decimal(1048576)) + QStringLiteral(" Mb");
    // Tested before the Kb case so that small sizes, and the -1 of a file not found, are shown
    // undivided.
    if (n <= 1024) return core::formatFloat(mascara, core::Decimal(n)) + QStringLiteral(" bytes");
    return core::formatFloat(mascara, core::Decimal(n) / core::Decimal(1024)) + QStringLiteral(" Kb");
}

// Checks one address, already trimmed. A list must be split first, because the semicolon is among
// the forbidden characters.
bool TF_Notify::EmailValido(const QString& email) {
    if (email.size() < 8) return false;
    if (email.count(u'@') != 1 || !email.contains(u'.')) return false;
    // Besides refusing a dot or @ at either end, this makes the reads around the @ below valid:
    // once the @ is neither first nor last, both neighbours exist.
    for (QChar ponta : {email.front(), email.back()})
        if (ponta == u'.' || ponta == u'@') return false;
    const qsizetype arroba = email.indexOf(u'@');
    if (email.at(arroba + 1) == u'.' || email.at(arroba - 1) == u'.') return false;
    for (QChar c : email)
        if (kProibidos.contains(c)) return false;
    return true;
}

// The texts are checked as typed, before the tags are replaced, so a message made up of a single
// tag counts as filled even if its value is empty.
QString TF_Notify::validarListaDeEmail(const QList<TNotificacoes>& lista) {
    for (const TNotificacoes& n : lista) {
        const QString quem = Texto(n.chave) + QStringLiteral(" - ") + Texto(n.nome);
        if (Texto(n.mensagem).trimmed().isEmpty())
            return QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ") + quem + u'!';
        if (Texto(n.remetente).trimmed().isEmpty())
            return QStringLiteral("É Necessário Informar o Remetente para a Entidade: ") + quem + u'!';
        if (Texto(n.assunto).trimmed().isEmpty())
            return QStringLiteral("É Necessário Informar o Assunto para a Entidade: ") + quem + u'!';
        const QString destino = Texto(n.destinatario).trimmed();
        if (destino.isEmpty()) return QStringLiteral("É Necessário informar o Email para a Entidade: ") + quem + u'!';
        for (const QString& endereco : destino.split(u';'))
            if (!EmailValido(endereco.trimmed()))
                return QStringLiteral("Email Inválido para a Entidade: ") + quem + u'!';
    }
    return QString();
}

void TF_Notify::GravarEmailsEntidade(const QList<TNotificacoes>& lista) {
    const QString tipo = tipoEmailProcesso(idProcesso, QStringLiteral("PE"));
    for (const TNotificacoes& n : lista) {
        QString texto = Texto(n.destinatario).trimmed();
        // Line breaks pasted inside the text are removed before splitting, so they do not end up
        // within a stored address.
        texto.remove(u'\r').remove(u'\n');
        for (const QString& parte : texto.split(u';')) {
            const QString endereco = parte.trimmed();
            // A direct caller may pass a list that was not validated, so empty pieces are skipped
            // here rather than stored.
            if (endereco.isEmpty()) continue;
            // The try is inside the loop: an address that fails is dropped and the next ones are
            // still recorded.
            try {
                const QString minusculo = endereco.toLower();
                const bool existe =
                    db::Query::scalar(
                        QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID "
                                       "AND NVL(TIPO_MAIL, 'PE') = :TIPO AND LOWER(EMAIL) = :EMAIL"),
                        {{QStringLiteral("ID"), n.chave},
                         {QStringLiteral("TIPO"), tipo},
                         {QStringLiteral("EMAIL"), minusculo}},
                        0)
                        .toInt() > 0;
                if (existe) continue;
                db::Query q(DataBaseName());
                // Each address is committed by itself. An address repeated in the list is then
                // found by the count on its second turn and not inserted again.
                db::Transaction transacao(q.database());
                q.sql().setText(QStringLiteral(
                    "INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                    "VALUES (ZELTA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID, :TIPO, :EMAIL)"));
                q.paramByName(QStringLiteral("ID")).setValue(n.chave);
                q.paramByName(QStringLiteral("TIPO")).setValue(tipo);
                q.paramByName(QStringLiteral("EMAIL")).setValue(minusculo);
                q.execSql();
                transacao.commit();
            } catch (const std::exception&) {
                // A convenience for the next notice: the notice itself does not depend on it.
            }
        }
    }
}

// The list holds pointers it does not own; the notices must outlive the call. An empty list
// returns false, so a caller does not take "nothing queued" for success.
bool TF_Notify::notificar(const QList<QPair<QString, TNotificacoes*>>& pListaNotificacoes) {
    if (pListaNotificacoes.isEmpty()) return false;
    bool todas = true;
    for (const auto& [chave, notificacao] : pListaNotificacoes) {
        try {
            InsereNotificacao(*notificacao);
        } catch (const Exception& e) {
            ui::Dialogs::messageDlg(TraduzMensagemErro(e.message()), ui::mtError, ui::mbOK);
            // The failure is shown at once and remembered, and the loop goes on. Notices queued
            // earlier stay queued, since each has its own transaction.
            todas = false;
        }
    }
    return todas;
}

void TF_Notify::btnEnviarClick() {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja Enviar as Notificações?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    try {
        // An address still being edited in the grid is posted first; otherwise the notice could
        // miss what the clerk has just typed.
        if (qryDestinatario.state() == db::State::Edit || qryDestinatario.state() == db::State::Insert)
            qryDestinatario.post();
        QList<TNotificacoes> lista;
        for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next()) {
            if (qryDestinatario.fieldByName("SELECIONADO").asInteger() != 1) continue;
            TNotificacoes n;
            // Subject, message and sender are the same for the whole batch; what makes the texts
            // differ by recipient is the entity's tags, applied when the notice is queued.
            n.assunto = edtAssunto->text();
            n.mensagem = meMensagens->toPlainText();
            n.remetente = cmbRemetente->currentText();
            n.destinatario = qryDestinatario.fieldByName("EMAIL").asString();
            n.tabela = vTabela;
            n.chave = qryDestinatario.fieldByName("ID_ENTIDADE").value();
            n.nome = qryDestinatario.fieldByName("RAZAO_SOCIAL").value();
            n.idProcesso = idProcesso;
            n.codigoEmpresa = codigoEmpresa;
            // Every notice carries the full list; InsereNotificacao later picks the files meant
            // for its entity.
            n.ListaAnexos = listaAnexos;
            const QString id = QString::number(n.chave.toLongLong());
            // Either the text key or the numeric id is enough for a match. The loop does not stop
            // at the first one, so if an entity appears twice the tags of the last entry are used.
            for (const auto& [chave, entidade] : ListaEntidades)
                if (chave == id || entidade.idEntidade.toLongLong() == n.chave.toLongLong()) n.Entidade = entidade;
            // Without a match there are no tags, but the id is still needed for AnexosDaEntidade
            // to find the files tied to this entity.
            if (n.Entidade.idEntidade.isNull()) n.Entidade.idEntidade = n.chave;
            lista << n;
        }
        if (lista.isEmpty()) {
            Avisa(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
            return;
        }
        // A refused notice keeps the window open, so the clerk mends the address instead of typing it all again.
        if (const QString recusa = validarListaDeEmail(lista); !recusa.isEmpty()) {
            Avisa(recusa);
            return;
        }
        // Done after validation, so just accepted addresses are recorded, and before queuing, so
        // they stay recorded even if a notice then fails.
        GravarEmailsEntidade(lista);
        QList<QPair<QString, TNotificacoes*>> fila;
        // The queue points into lista, so lista must not grow, shrink or be reassigned until
        // notificar returns.
        for (TNotificacoes& n : lista) fila.append({Texto(n.chave), &n});
        const bool ok = notificar(fila);
        // Left for the caller to read after the window is done. It holds the whole batch,
        // including notices that could not be queued.
        notificacoes = lista;
        if (ok) Avisa(QStringLiteral("Notificações Geradas com Sucesso!"));
        // Clicked even when some notices failed: their errors have been shown, and the others are
        // already queued and would be duplicated by sending again.
        ui::performClick(B_Sair);
    } catch (const Abort&) {
        // Abort is passed on without the error box. This handler must stay ahead of the general
        // one below, which would otherwise be able to catch it.
        throw;
    } catch (const std::exception& e) {
        Avisa(QStringLiteral("Erro: ") + ui::exceptionMessage(e));
    }
}

void TF_Notify::marcaDestinatarios(int modo) {
    db::markRows(qryDestinatario, QStringLiteral("SELECIONADO"), db::markOf(modo));
}

void TF_Notify::btnEmailDestinatarioClick() {
    // The chosen address goes into the current row, so there must be one.
    if (!qryDestinatario.active() || qryDestinatario.isEmpty()) return;
    // Only numbers go into the text: the recipient's entity id.
    const qint64 entidade = qryDestinatario.fieldByName("ID_ENTIDADE").value().toLongLong();
    const QString tipo = tipoEmailProcesso(idProcesso, QStringLiteral("TODOS"));
    QString sql = QStringLiteral(
                      "SELECT EMAIL \"Email\", DECODE(NVL(TIPO_MAIL, 'PE'), 'FI', 'Financeiro', 'FA', 'Faturamento', "
                      "'CO', 'Comercial', 'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras', "
                      "'Transferencia de Arquivos') \"Tipo de Email\" FROM ZELTA_VEN.ENTIDADE_EMAIL "
                      "WHERE ID_ENTIDADE = %1")
                      .arg(entidade);
    // For processes with a type of their own, the addresses of that type were already put in the
    // row by gerenciarNotificacoes, so the search offers the other types. With process 1 the FI
    // addresses are left out. The type comes from the fixed texts of tipoEmailProcesso, not from
    // typed input.
    if (tipo != QLatin1String("TODOS")) sql += QStringLiteral(" AND NVL(TIPO_MAIL, 'PE') <> '%1'").arg(tipo);
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 1, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    db::Field& email = qryDestinatario.fieldByName("EMAIL");
    const QString atual = email.asString().trimmed();
    qryDestinatario.edit();
    email.setAsString(atual.isEmpty() ? escolhido.toString() : atual + u';' + escolhido.toString());
    qryDestinatario.post();
}

void TF_Notify::btnLocalizarAssuntoClick() {
    // The process is a double, so it is converted to an integer before going into the text, which
    // keeps out decimals and exponent notation.
    const QString sql = QStringLiteral(
                            "SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\" "
                            "FROM ZELTA.AUTO_TEXTO WHERE ID_PROCESSO_NOTIFICACAO = %1")
                            .arg(qint64(idProcesso));
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    db::Query texto(DataBaseName());
    // The search hands back a single value, the template's code, so the subject and the message
    // are read here by that code.
    texto.open(QStringLiteral("SELECT ASSUNTO, MENSAGEM FROM ZELTA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID"),
               {{QStringLiteral("ID"), escolhido}});
    if (texto.isEmpty()) return;
    edtAssunto->setText(texto.fieldByName("ASSUNTO").asString());
    // The subject is replaced, but the message is added as a new paragraph after what is already
    // written, so several templates can be combined.
    meMensagens->appendPlainText(texto.fieldByName("MENSAGEM").asString());
}

void TF_Notify::btnAnexarArquivoClick() {
    ui::OpenDialog dialogo;
    dialogo.title = QStringLiteral("Anexar Arquivo");
    dialogo.filter = QStringLiteral("Todos|*.*");
    if (!dialogo.execute()) return;
    const QFileInfo arquivo(dialogo.fileName);
    if (!arquivo.exists()) return;
    TAnexo anexo;
    anexo.nomeArquivo = arquivo.fileName();
    anexo.caminhoArquivo = arquivo.absoluteFilePath();
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(arquivo.absoluteFilePath());
    // Owner 0: a file attached by hand goes to every recipient of the batch.
    if (!adicionarAnexo(anexo, 0)) {
        Avisa(QStringLiteral("ATENÇÃO: O Arquivo \" ") + arquivo.fileName() +
              QStringLiteral("\" já foi anexado. Por favor verifique."));
        return;
    }
    mostraAnexos();
}

void TF_Notify::btnRemoverAnexoClick() {
    const QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item) return;
    // The name is copied out before the redraw, which deletes the item it comes from. Column 0
    // holds the same text that keys listaAnexos.
    const QString nome = item->text(0);
    for (qsizetype i = 0; i < listaAnexos.size(); ++i)
        if (listaAnexos.at(i).first == nome) {
            listaAnexos.removeAt(i);
            break;
        }
    mostraAnexos();
}

void TF_Notify::lvAnexosDblClick() {
    const QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item) return;
    // Opens the file at its original path, so the clerk sees its present content, the same that
    // would be read if the notice were queued now.
    for (const auto& [nome, anexo] : listaAnexos)
        if (nome == item->text(0)) print::printServices().openFile(Texto(anexo.caminhoArquivo));
}

} // namespace zelta
