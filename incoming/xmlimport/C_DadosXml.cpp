// "Dados XML": the choice of a supplier's NF-e or CT-e, the reading of each
// source, and the checks both incoming families run before a mapping form.
#include "incoming/xmlimport/C_DadosXml.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/net/Xml.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QUrl>
#include <exception>

namespace zelta {

// ---- RadioGroupDadosXml -----------------------------------------------------

RadioGroupDadosXml::RadioGroupDadosXml(const QString& name, const QStringList& items, QWidget* parent)
    : QGroupBox(parent), grupo_(new QButtonGroup(this)) {
    setObjectName(name);
    auto* l = new QHBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(name + QString::number(i));
        l->addWidget(b);
        grupo_->addButton(b, i);
    }
    connect(grupo_, &QButtonGroup::idToggled, this, [this](int, bool ligado) {
        if (ligado && onClick) onClick();
    });
}

int RadioGroupDadosXml::itemIndex() const { return grupo_->checkedId(); }

void RadioGroupDadosXml::setItemIndex(int index) {
    if (QAbstractButton* b = grupo_->button(index)) b->setChecked(true);
}

// ---- Rules -------------------------------------------------------------------

namespace dadosxml {

QString ServidorGerenciador(const QString& host, const QString& porta) {
    if (host.trimmed().left(4) != QLatin1String("http")) return QStringLiteral("http://") + host + u':' + porta;
    return host + u':' + porta;
}

QString VersaoNFe(const QString& texto) {
    QString versao;
    for (const char* v : {"2.00", "3.10", "4.00"})
        if (texto.contains(QStringLiteral("versao=\"") + QString::fromLatin1(v) + u'"')) {
            versao = QString::fromLatin1(v);
            if (versao == QLatin1String("2.00")) return versao;
        }
    return versao;
}

QString VersaoCTe(const QString& texto) {
    const QDomDocument d = net::xml::parse(texto.toUtf8(), QStringLiteral("XML do CT-e"));
    return d.documentElement().attribute(QStringLiteral("versao"));
}

bool ChaveAcessoValida(const QString& chave) {
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    return chave44.match(chave).hasMatch();
}

QString MensagemNotaNaoEncontrada() {
    return QStringLiteral(
        "Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:\r\n\r\n"
        "1) Integridade do XML ( Pode estar corrompido).\r\n2) Está salvo em formato ANSI.\r\n"
        "Caso afirmativo siga os seguintes passos:\r\n1) Descarte o XML enviado pelo fornecedor.\r\n"
        "2) Efetue o download do XML no site da receita federal utilizando a chave de acesso da nota e o Certificado "
        "Digital.\r\n3) Salve em formato ANSI.\r\n4) Importe novamente na pasta do edoc.\r\n5) Tente novamente.");
}

QString ExcecaoRetorno(const QString& retorno, const QString& delimitador) {
    // A document may name an "exception" in its own texts: only an error
    // reply, which is never XML, is read for one.
    if (retorno.trimmed().startsWith(u'<')) return QString();
    const QString maiusculo = retorno.toUpper();
    if (!maiusculo.contains(QStringLiteral("EXCEPTION"))) return QString();
    if (maiusculo.contains(QStringLiteral("ESPDMANNFEHANDLENOTFOUNDEXCEPTION"))) return MensagemNotaNaoEncontrada();
    QString resto = retorno;
    for (int i = 0; i < 2 && !delimitador.isEmpty(); ++i) {
        const qsizetype p = resto.indexOf(delimitador);
        if (p >= 0) resto = resto.mid(p + delimitador.size());
    }
    return resto;
}

QString RetiraCaracteres(const QString& retorno) {
    // Each group: every character of the first text becomes the second text.
    // The order is the one the old routine kept (an "Ã‡Ãƒ" is gone before
    // its own rule, for one); later rules see what earlier ones left.
    static const struct {
        const char* de;
        const char* para;
        bool sequencia; // the first text is one sequence, not a set of characters
    } regras[] = {
        {"ÁÀÂÄÃ", "A", false}, {"áàâäã", "a", false}, {"ÉÈÊË", "E", false}, {"éèêë", "e", false},
        {"ÍÌÎÏ", "I", false},  {"íìîï", "i", false},  {"ÓÒÔÖÕ", "O", false}, {"óòôöõ", "o", false},
        {"ÚÙÛÜ", "U", false},  {"úùûü", "u", false},  {"Ç", "C", false},     {"ç", "c", false},
        {"ý", "y", false},     {"Ý", "Y", false},     {"%", "e", false},     {"$", "s", false},
        {"&", "e", false},     {"#", "e", false},     {"@", "a", false},     {"°", "", false},
        {"#", "e", false},     {"ºª^~´`", "", false}, {"ÅÆ", "A", false},    {"Ð", "D", false},
        {"ÒØ", "O", false},    {"Ý", "Y", false},     {"Þ", "P", false},     {"ß", "B", false},
        {"ðø", "O", false},    {"ý", "y", false},     {"þ", "P", false},     {"ÿ", "y", false},
        {"Ã‡Ãƒ", "CA", true},  {"*", "", false},      {"A‡", "C", true},     {"i»¿", "", true},
        {"¿", "", false},      {"A§", "C", true},     {"A£", "a", true},     {"‡", "", false},
        {"A£o", "ao", true},   {"A©", "e", true},     {"§£‡£©", "", false},
    };
    QString t = retorno;
    for (const auto& r : regras) {
        const QString de = QString::fromUtf8(r.de), para = QString::fromUtf8(r.para);
        if (r.sequencia) {
            t.replace(de, para);
            continue;
        }
        for (const QChar c : de) t.replace(c, para);
    }
    return t.trimmed();
}

} // namespace dadosxml

// ---- The dialog -------------------------------------------------------------------

namespace {

const char* const kSqlParametros =
    "SELECT /*PRG #1780*/ P.XML_USUARIO, P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, "
    // Only whether the password is set is read here: it goes to the HTTP client alone.
    "CASE WHEN P.XML_SENHA IS NULL THEN NULL ELSE 1 END XML_SENHA, "
    "P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, ZELTA.SO_NUMERO(E.CGC) CNPJ, "
    "P.IDENTIFICACAO_AMBIENTE_NFE, E.RAZAO_SOCIAL FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E "
    "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

QString comExtensao(const QString& nome) {
    return QFileInfo(nome).suffix().isEmpty() ? nome + QStringLiteral(".xml") : nome;
}

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

QString textoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + caminho + u'.');
    return QString::fromUtf8(f.readAll());
}

} // namespace

TF_Dados_XML_Base::TF_Dados_XML_Base(const QString& nome, QWidget* owner)
    : TF_Single_Form5(owner),
      Q_ParametrosEDoc(DataBaseName(), QStringLiteral("Q_ParametrosEDoc")),
      Q_CNPJDestinatario(DataBaseName(), QStringLiteral("Q_CNPJDestinatario")),
      Q_ConsultaNota(DataBaseName(), QStringLiteral("Q_ConsultaNota")) {
    setObjectName(nome);
    setCaption(QStringLiteral("Dados XML"));
    B_Importa =
        AdicionaBotao(QStringLiteral("B_Importa"), QStringLiteral("&Importa"), QStringLiteral("Importar arquivo"));
    Importar1 = PopupMenu3->addItem(QStringLiteral("Importar1"), QStringLiteral("Importa"));

    auto* g = new QGridLayout();
    g->addWidget(new QLabel(QStringLiteral("Tipo Documento"), this), 0, 0);
    g->addWidget(RGPTIPO = new RadioGroupDadosXml(QStringLiteral("RGPTIPO"),
                                                  {QStringLiteral("NFe"), QStringLiteral("CTe")}, this),
                 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo Importação"), this), 0, 2);
    g->addWidget(RGTipoImportacao = new RadioGroupDadosXml(QStringLiteral("RGTipoImportacao"),
                                                           {QStringLiteral("Arquivo"), QStringLiteral("Pasta")}, this),
                 0, 3);
    RGPTIPO->setItemIndex(0);
    RGTipoImportacao->setItemIndex(0);
    RGTipoImportacao->setEnabled(false);
    auto edita = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(44);
        return e;
    };
    auto botao = [this](const char* nome) {
        auto* b = new ui::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), this);
        b->setVisible(false);
        return b;
    };
    g->addWidget(lblComando = new QLabel(QStringLiteral("Chave de Acesso"), this), 1, 0);
    lblComando->setObjectName(QStringLiteral("lblComando"));
    g->addWidget(edt_ChaveAcesso = edita("edt_ChaveAcesso"), 1, 1, 1, 2);
    // A path is longer than a key.
    edt_ChaveAcesso->setMaxLength(32767);
    g->addWidget(b_arquivo = botao("b_arquivo"), 1, 3);
    g->addWidget(btnImportacaoPasta = botao("btnImportacaoPasta"), 1, 3);
    g->addWidget(lblCaminhoBackup = new QLabel(QStringLiteral("Mover para"), this), 2, 0);
    lblCaminhoBackup->setObjectName(QStringLiteral("lblCaminhoBackup"));
    g->addWidget(edtCaminhoBackup = edita("edtCaminhoBackup"), 2, 1, 1, 2);
    edtCaminhoBackup->setMaxLength(32767);
    g->addWidget(btnCaminhoBackup = botao("btnCaminhoBackup"), 2, 3);
    g->addWidget(lblChaveAcesso = new QLabel(QStringLiteral("Chave de Acesso"), this), 3, 0);
    lblChaveAcesso->setObjectName(QStringLiteral("lblChaveAcesso"));
    g->addWidget(edtChaveAcesso = edita("edtChaveAcesso"), 3, 1, 1, 2);
    // A pasted key one digit too long is refused, not cut to another key.
    edtChaveAcesso->setMaxLength(64);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblCaminhoBackup, edtCaminhoBackup, lblChaveAcesso, edtChaveAcesso})
        w->setVisible(false);
    // The company the documents are booked into, as the list that opened the dialog chose it.
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    ClientLayout()->addWidget(lblEmpresa);
    ClientLayout()->addLayout(g);
    ClientLayout()->addStretch(1);

    RGPTIPO->onClick = ui::guarded(this, [this] { RGPTIPOClick(); });
    RGTipoImportacao->onClick = ui::guarded(this, [this] { RGTipoImportacaoClick(); });
    ui::bindClick(B_Importa, this, &TF_Dados_XML_Base::B_ImportaClick);
    ui::bindMenuClick(Importar1, this, &TF_Dados_XML_Base::B_ImportaClick);
    ui::bindClick(b_arquivo, this, &TF_Dados_XML_Base::b_arquivoClick);
    ui::bindClick(btnImportacaoPasta, this, &TF_Dados_XML_Base::btnImportacaoPastaClick);
    ui::bindClick(btnCaminhoBackup, this, &TF_Dados_XML_Base::btnCaminhoBackupClick);
    ui::bindExit(edt_ChaveAcesso, this, &TF_Dados_XML_Base::edt_ChaveAcessoExit);
    ui::bindExit(edtChaveAcesso, this, &TF_Dados_XML_Base::edt_ChaveAcessoExit);
    ui::bindExit(edtCaminhoBackup, this, &TF_Dados_XML_Base::edtCaminhoBackupExit);
    resize(560, 220);
}

TF_Dados_XML_Base::~TF_Dados_XML_Base() {
    for (QObject* e : std::initializer_list<QObject*>{edt_ChaveAcesso, edtChaveAcesso, edtCaminhoBackup})
        e->disconnect(this);
}

void TF_Dados_XML_Base::FormCreate(QObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    edt_ChaveAcesso->clear();
    edtChaveAcesso->clear();
    edtCaminhoBackup->clear();
}

void TF_Dados_XML_Base::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    RGPTIPO->setItemIndex(0);
    if (edt_ChaveAcesso->isEnabled()) edt_ChaveAcesso->setFocus();
    vAtivaModoDesenvolvedor = false;
    setCaption(QStringLiteral("Dados XML"));
}

void TF_Dados_XML_Base::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_M && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        vAtivaModoDesenvolvedor = !vAtivaModoDesenvolvedor;
        setCaption(vAtivaModoDesenvolvedor ? QStringLiteral("Dados XML - Modo Desenvolvedor Ativado")
                                           : QStringLiteral("Dados XML"));
        return;
    }
    if (event->key() == Qt::Key_F3) {
        if ((edt_ChaveAcesso->hasFocus() || edtChaveAcesso->hasFocus()) && b_arquivo->isVisible()) {
            ui::performClick(b_arquivo);
            return;
        }
        if (edtCaminhoBackup->hasFocus() && btnCaminhoBackup->isVisible()) {
            ui::performClick(btnCaminhoBackup);
            return;
        }
    }
    TF_Single_Form5::keyPressEvent(event);
}

void TF_Dados_XML_Base::ImportaXML(QObject*, const QVariant& CodigoEmpresa) {
    Q_ParametrosEDoc.close();
    Q_ParametrosEDoc.open(QString::fromLatin1(kSqlParametros),
                          {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa.toDouble()}});
    codEmpresa = CodigoEmpresa;
    const struct {
        const char* coluna;
        const char* mensagem;
    } exigidos[] = {{"XML_HOST", "Atenção! Host não configurado!"},
                    {"XML_PORTA", "Atenção! Porta não configurada!"},
                    {"XML_GRUPO", "Atenção! Grupo não configurado!"},
                    {"XML_USUARIO", "Atenção! Usuario não configurado!"},
                    {"XML_SENHA", "Atenção! Senha não configurada!"},
                    {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
    for (const auto& e : exigidos)
        if (Q_ParametrosEDoc.isEmpty() || Q_ParametrosEDoc.fieldByName(e.coluna).isNull())
            throw Exception(QString::fromUtf8(e.mensagem));
    auto p = [this](const char* c) { return Q_ParametrosEDoc.fieldByName(c).asString(); };
    delimitador = p("EDOC_DELIMITADOR");
    lblEmpresa->setText(QStringLiteral("Empresa (%1) %2").arg(CodigoEmpresa.toString(), p("RAZAO_SOCIAL")));
    identificacaoAmbiente_ = p("IDENTIFICACAO_AMBIENTE_NFE");
    ServerURL = dadosxml::ServidorGerenciador(p("XML_HOST"), p("XML_PORTA"));
    cnpjEmpresaDigitos_ = p("CNPJ");
    grupo_ = p("XML_GRUPO");
    IdHTTP1 = net::HttpClient();
    // An error status is a failed request, not a document.
    IdHTTP1.setRaiseHttpErrors(true);
    IdHTTP1.setHeader("encode", "true");
    IdHTTP1.setHeader("cnpj", cnpjEmpresaDigitos_.toUtf8());
    IdHTTP1.setHeader("grupo", grupo_.toUtf8());
    IdHTTP1.setHeader("Accept", "text/html, */*");
    IdHTTP1.setBasicAuth(
        p("XML_USUARIO"),
        db::Query::scalar(QStringLiteral("SELECT XML_SENHA FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                          {{QStringLiteral("E"), CodigoEmpresa.toDouble()}}, QString())
            .toString());
    aoPreparar();
    showModal();
}

bool TF_Dados_XML_Base::cteEmPasta() const {
    return RGPTIPO->itemIndex() == 1 && RGTipoImportacao->itemIndex() == 1;
}

void TF_Dados_XML_Base::B_ImportaClick(QObject*) {
    const bool cte = RGPTIPO->itemIndex() == 1;
    if (edt_ChaveAcesso->text().trimmed().isEmpty()) {
        aviso(!cte           ? QStringLiteral("É necessário informar uma chave de acesso! Por favor Verifique!")
              : cteEmPasta() ? QStringLiteral("É necessário informar o caminho! Por favor Verifique!")
                             : QStringLiteral("É necessário informar um arquivo XML CTe válido! Por favor Verifique!"));
        abort();
    }
    if (!cte) importaNFe();
    else if (cteEmPasta()) importaCTePasta();
    else importaCTeArquivo();
    if (edt_ChaveAcesso->isVisible()) edt_ChaveAcesso->setFocus();
}

void TF_Dados_XML_Base::VerificaErroRetorno(const QString& retorno) {
    const QString erro = dadosxml::ExcecaoRetorno(retorno, delimitador);
    if (erro.isEmpty()) return;
    if (erro == dadosxml::MensagemNotaNaoEncontrada()) aviso(erro);
    throw Exception(erro);
}

QString TF_Dados_XML_Base::retornaVersao(const QString& sfile, const QString& retorno) {
    if (RGPTIPO->itemIndex() == 1) return dadosxml::VersaoCTe(sfile);
    return dadosxml::VersaoNFe(retorno);
}

QString TF_Dados_XML_Base::textoNFe() {
    QString texto;
    if (vAtivaModoDesenvolvedor) {
        texto = textoArquivo(comExtensao(edt_ChaveAcesso->text()));
    } else {
        // The key goes into the address: only an access key does.
        const QString chave = edt_ChaveAcesso->text().trimmed();
        if (!dadosxml::ChaveAcessoValida(chave)) {
            aviso(QStringLiteral("Informe uma chave válida! Por favor Verifique!"));
            edt_ChaveAcesso->setFocus();
            abort();
        }
        const auto e = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
        texto = IdHTTP1
                    .get(ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + e(chave) +
                         QStringLiteral("&encode=true&grupo=") + e(grupo_) + QStringLiteral("&cnpj=") +
                         e(cnpjEmpresaDigitos_))
                    .text();
    }
    texto.remove(u'|');
    VerificaErroRetorno(texto);
    return texto;
}

void TF_Dados_XML_Base::confereDocumento(const QDomElement& raiz, const QString& especie, const QString& chave) {
    QString e;
    QString recusa = RecusaEspecieXml(chave, raiz, &e);
    if (recusa.isEmpty() && e != especie)
        recusa = QuemXml(chave) +
                 (especie == QLatin1String("NFE") ? QStringLiteral(" não é de uma NF-e.")
                                                  : QStringLiteral(" não é de um CT-e."));
    if (recusa.isEmpty()) recusa = RecusaChaveXml(chave, raiz);
    if (!recusa.isEmpty()) {
        ui::Dialogs::messageDlg(recusa, ui::mtWarning, ui::mbOK);
        abort();
    }
}

void TF_Dados_XML_Base::confereDocumentoNFe(const QString& texto) {
    confereDocumento(net::xml::parse(texto, QStringLiteral("XML da NF-e")).documentElement(), QStringLiteral("NFE"),
                     chaveNFe(texto));
}

void TF_Dados_XML_Base::confereDocumentoCTe(const QString& texto) {
    QDomElement raiz;
    try {
        raiz = net::xml::parse(texto.toUtf8(), QStringLiteral("XML do CT-e")).documentElement();
    } catch (const std::exception& e) {
        falha(QStringLiteral("Erro ao Recuperar XML do Cte! "), e);
    }
    // A file has no key typed: its own Id must still be a key the authority could have issued.
    QString chave = chaveCTe();
    if (chave.isEmpty()) chave = InformacoesDocumentoXml(raiz).attribute(QStringLiteral("Id")).mid(3);
    // Outside the CT-e's namespace the refusal still names the document by its own Id.
    if (chave.isEmpty()) {
        const QDomNodeList infs = raiz.ownerDocument().elementsByTagNameNS(QStringLiteral("*"), QStringLiteral("infCte"));
        if (!infs.isEmpty()) chave = infs.at(0).toElement().attribute(QStringLiteral("Id")).mid(3);
    }
    confereDocumento(raiz, QStringLiteral("CTE"), chave);
}

QString TF_Dados_XML_Base::chaveNFe(const QString& texto) const {
    // In developer mode the edit names a file: the document's own key is checked.
    if (vAtivaModoDesenvolvedor) return texto.section(QStringLiteral("Id=\"NFe"), 1).left(44);
    return edt_ChaveAcesso->text().trimmed();
}

QString TF_Dados_XML_Base::notaComChave(const QString& chave) {
    if (!dadosxml::ChaveAcessoValida(chave)) return QString();
    Q_ConsultaNota.close();
    Q_ConsultaNota.open(
        QStringLiteral("SELECT /*PRG #1780*/ * FROM ZELTA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "
                       "AND CHAVE_ACESSO_NFE = :CHAVE_ACESSO"),
        {{QStringLiteral("CODIGO_EMPRESA"), codEmpresa.toDouble()}, {QStringLiteral("CHAVE_ACESSO"), chave}});
    if (Q_ConsultaNota.isEmpty()) return QString();
    return QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r"
                          "Documento: ") +
           Q_ConsultaNota.fieldByName("NUMERO_NOTA").asString() + QStringLiteral("\rData de Entrada: ") +
           Q_ConsultaNota.fieldByName("DATA_ENTRADA").asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
}

QString TF_Dados_XML_Base::cnpjEmpresa() {
    Q_CNPJDestinatario.close();
    Q_CNPJDestinatario.open(
        QStringLiteral("SELECT /*PRG #1780*/ CGC FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        {{QStringLiteral("CODIGO_EMPRESA"), codEmpresa.toDouble()}});
    return SomenteNumeros(Q_CNPJDestinatario.fieldByName("CGC").asString());
}

bool TF_Dados_XML_Base::destinatarioConfere() {
    // Homologation documents are addressed to the tax authority's test parties.
    if (identificacaoAmbiente_ != QLatin1String("1")) return true;
    // Stored CNPJs carry their punctuation: the digits are compared.
    return SomenteNumeros(FCNPJDestinatario) == cnpjEmpresa();
}

QVariant TF_Dados_XML_Base::fornecedorDoEmitente(const QString& cnpj) {
    return db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1780*/ F.CODIGO_FORNECEDOR FROM ZELTA_MAT.FORNECEDOR F, ZELTA_VEN.ENTIDADE E "
                       "WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND E.CPF_CNPJ = :CNPJ"),
        {{QStringLiteral("CNPJ"), cnpj}}, QVariant());
}

double TF_Dados_XML_Base::confereNFe(const QString& chave, const QString& cnpjEmitente) {
    const QString duplicada = notaComChave(chave);
    if (!duplicada.isEmpty()) {
        ui::Dialogs::messageDlg(duplicada, ui::mtError, ui::mbOK);
        abort();
    }
    if (!destinatarioConfere()) {
        ui::Dialogs::messageBox(QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."),
                                QStringLiteral("Erro"), ui::MB_ICONERROR | ui::MB_OK);
        abort();
    }
    const QVariant fornecedor = fornecedorDoEmitente(cnpjEmitente);
    if (fornecedor.isNull()) {
        ui::Dialogs::messageBox(QStringLiteral("Fornecedor não cadastrado"), QStringLiteral("Importação XML"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        abort();
    }
    return fornecedor.toDouble();
}

void TF_Dados_XML_Base::confereTomadorCTe(const QString& cnpjTomador) {
    const QString empresa = cnpjEmpresa();
    if (SomenteNumeros(cnpjTomador) == empresa) return;
    QString tomador = cnpjTomador, cgc = empresa;
    ui::Dialogs::messageBox(QStringLiteral("CNPJ do Tomador (") + FormataCNPJ(tomador) +
                                QStringLiteral(") não confere com a Empresa selecionada (") + FormataCNPJ(cgc) + u')',
                            QStringLiteral("Erro"), ui::MB_ICONERROR | ui::MB_OK);
    abort();
}

QString TF_Dados_XML_Base::chaveCTe() const {
    return cteEmPasta() ? edtChaveAcesso->text().trimmed() : QString();
}

QString TF_Dados_XML_Base::EspecieDeParaXml() const {
    return RGPTIPO->itemIndex() == 1 ? QStringLiteral("CTE") : QStringLiteral("NFE");
}

void TF_Dados_XML_Base::LimpaChaveDeParaXml() {
    if (edt_ChaveAcesso) edt_ChaveAcesso->clear();
}

std::unique_ptr<JanelaDeParaXml> TF_Dados_XML_Base::inicializaDeParaXml(const QString& texto, const QString& especie,
                                                                        const QString& chave) {
    const QString versao = especie == QLatin1String("CTE") ? dadosxml::VersaoCTe(texto) : dadosxml::VersaoNFe(texto);
    textoDocumento_ = texto;
    chaveDocumento_ = chave;
    std::unique_ptr<JanelaDeParaXml> janela = CriaDeParaXml(GeracaoDaVersaoXml(especie, versao), *this, this);
    janela->ExecutaWS();
    return janela;
}

void TF_Dados_XML_Base::falha(const QString& titulo, const std::exception& e) {
    ui::Dialogs::messageBox(QString::fromUtf8(e.what()), titulo, ui::MB_ICONERROR | ui::MB_OK);
    // The reader's refusal has been told: passed on, the host would show it again.
    if (dynamic_cast<const RecusaDocumentoFornecedor*>(&e)) abort();
    // Called from the handler of `e`: the same error goes on, with its own type.
    std::rethrow_exception(std::current_exception());
}

void TF_Dados_XML_Base::importaCTeArquivo() {
    const QString nome = comExtensao(edt_ChaveAcesso->text());
    edt_ChaveAcesso->setText(nome);
    if (!QFileInfo(nome).isFile()) {
        ui::Dialogs::messageDlg(QStringLiteral("Arquivo Inexistente !"), ui::mtError, ui::mbOK);
        edt_ChaveAcesso->setFocus();
        abort();
    }
    const QString texto = textoArquivo(nome);
    confereDocumentoCTe(texto);
    importaCTe(texto);
}

void TF_Dados_XML_Base::importaCTePasta() {
    if (edtCaminhoBackup->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("É necessário informar o caminho de backup dos arquivos! Por favor Verifique!"));
        if (edtCaminhoBackup->isEnabled()) edtCaminhoBackup->setFocus();
        abort();
    }
    if (edtChaveAcesso->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("É necessário informar a chave a ser localizada! Por favor Verifique!"));
        abort();
    }
    if (edtChaveAcesso->text().size() != 44) {
        aviso(QStringLiteral("Informe uma chave válida! Por favor Verifique!"));
        edtChaveAcesso->setFocus();
        abort();
    }
    const QString pasta = edt_ChaveAcesso->text();
    QString texto, achado;
    // Name order: the last match is the one imported (and later moved).
    const QFileInfoList arquivos =
        QDir(pasta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& f : arquivos) {
        if (!f.fileName().contains(edtChaveAcesso->text()) || !f.isFile()) continue;
        texto = textoArquivo(f.filePath());
        QDir().mkpath(edtCaminhoBackup->text());
        CaminhoChaveAcesso = pasta;
        CaminhoChaveAcessoBackup = edtCaminhoBackup->text();
        achado = f.fileName();
    }
    if (achado.isEmpty()) {
        aviso(QStringLiteral("Arquivo xml não encontrado!"));
        abort();
    }
    ArquivoChaveAcesso = achado;
    sXML = texto;
    confereDocumentoCTe(texto);
    importaCTe(texto);
}

void TF_Dados_XML_Base::moverXML() {
    if (!cteEmPasta() || ArquivoChaveAcesso.isEmpty()) return;
    const QString origem = QDir(CaminhoChaveAcesso).filePath(ArquivoChaveAcesso);
    if (!QFileInfo(origem).isFile()) return;
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + origem + u'.');
    // The file moves as it came: its bytes, not a re-encoded text; the pick-up
    // copy goes only once the backup is whole.
    core::writeFileWhole(QDir(CaminhoChaveAcessoBackup).filePath(ArquivoChaveAcesso), f.readAll());
    f.close();
    if (!QFile::remove(origem))
        throw Exception(QStringLiteral("O XML foi copiado para ") + CaminhoChaveAcessoBackup +
                        QStringLiteral(", mas não foi possível excluí-lo de ") + CaminhoChaveAcesso + u'.');
}

// ---- Registry ---------------------------------------------------------------

void TF_Dados_XML_Base::salvarRegistro(const QString& dir, const QString& campo) {
    core::UserSettings r;
    r.openKey(QString::fromLatin1(dadosxml::kChaveRegistro), true);
    r.writeString(campo, dir);
}

QString TF_Dados_XML_Base::carregarRegistro(const QString& campo) {
    // A value that cannot be read is as good as none: the clerk types the folder.
    try {
        core::UserSettings r;
        if (r.openKey(QString::fromLatin1(dadosxml::kChaveRegistro), false) && r.valueExists(campo))
            return r.readString(campo);
    } catch (const std::exception&) {
    }
    return QString();
}

// ---- Modes and pickers ------------------------------------------------------------

void TF_Dados_XML_Base::RGPTIPOClick() {
    const bool cte = RGPTIPO->itemIndex() == 1;
    const bool pasta = cte && RGTipoImportacao->itemIndex() == 1;
    lblComando->setText(cte ? (pasta ? QStringLiteral("Caminho") : QStringLiteral("Arquivo XML"))
                            : QStringLiteral("Chave de Acesso"));
    RGTipoImportacao->setEnabled(cte);
    for (QWidget* w : std::initializer_list<QWidget*>{lblChaveAcesso, edtChaveAcesso, lblCaminhoBackup,
                                                      edtCaminhoBackup, btnCaminhoBackup, btnImportacaoPasta})
        w->setVisible(pasta);
    b_arquivo->setVisible(cte && !pasta);
    if (pasta) {
        edt_ChaveAcesso->setText(carregarRegistro(QStringLiteral("caminho")));
        edtCaminhoBackup->setText(carregarRegistro(QStringLiteral("caminhoBackup")));
    } else {
        edt_ChaveAcesso->clear();
    }
    edtChaveAcesso->clear();
}

void TF_Dados_XML_Base::RGTipoImportacaoClick() {
    if (RGTipoImportacao->itemIndex() == 1) {
        lblComando->setText(QStringLiteral("Caminho"));
        btnImportacaoPasta->setVisible(true);
        b_arquivo->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{lblChaveAcesso, edtChaveAcesso, lblCaminhoBackup,
                                                          edtCaminhoBackup, btnCaminhoBackup})
            w->setVisible(true);
        edt_ChaveAcesso->setText(carregarRegistro(QStringLiteral("caminho")));
        edtCaminhoBackup->setText(carregarRegistro(QStringLiteral("caminhoBackup")));
        edtChaveAcesso->clear();
        return;
    }
    RGPTIPOClick();
    btnImportacaoPasta->setVisible(false);
    b_arquivo->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{lblChaveAcesso, edtChaveAcesso, lblCaminhoBackup,
                                                      edtCaminhoBackup, btnCaminhoBackup})
        w->setVisible(false);
    edt_ChaveAcesso->clear();
    edtChaveAcesso->clear();
}

void TF_Dados_XML_Base::b_arquivoClick(QObject*) {
    ui::OpenDialog d;
    d.filter = QStringLiteral("xml|*.xml");
    if (!d.execute()) return;
    edt_ChaveAcesso->setText(RGTipoImportacao->itemIndex() == 0 ? comExtensao(d.fileName) : d.fileName);
}

void TF_Dados_XML_Base::btnImportacaoPastaClick(QObject*) {
    QString pasta = carregarRegistro(QStringLiteral("caminho"));
    if (!ui::Dialogs::selectDirectory(QStringLiteral("Selecione uma pasta"), pasta)) return;
    edt_ChaveAcesso->setText(pasta);
    salvarRegistro(pasta, QStringLiteral("caminho"));
}

void TF_Dados_XML_Base::btnCaminhoBackupClick(QObject*) {
    QString pasta = carregarRegistro(QStringLiteral("caminhoBackup"));
    if (!ui::Dialogs::selectDirectory(QStringLiteral("Selecione uma pasta"), pasta)) return;
    edtCaminhoBackup->setText(pasta);
    salvarRegistro(pasta, QStringLiteral("caminhoBackup"));
}

void TF_Dados_XML_Base::edt_ChaveAcessoExit(QObject*) {
    if (RGPTIPO->itemIndex() != 1 || edt_ChaveAcesso->text().isEmpty()) return;
    if (RGTipoImportacao->itemIndex() == 0) edt_ChaveAcesso->setText(comExtensao(edt_ChaveAcesso->text()));
    salvarRegistro(edt_ChaveAcesso->text(), QStringLiteral("caminho"));
}

void TF_Dados_XML_Base::edtCaminhoBackupExit(QObject*) {
    if (RGPTIPO->itemIndex() != 1 || edtCaminhoBackup->text().isEmpty()) return;
    salvarRegistro(edtCaminhoBackup->text(), QStringLiteral("caminhoBackup"));
}

} // namespace zelta
