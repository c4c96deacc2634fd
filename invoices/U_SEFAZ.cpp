#include "invoices/U_SEFAZ.h"

#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_CEP.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace zelta {

namespace {

QString decodifica(const QString& texto) {
    return texto.contains(QLatin1Char('&')) ? QTextDocumentFragment::fromHtml(texto).toPlainText() : texto;
}

QString soNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

QString comHifen(const QString& cep) { return cep.isEmpty() ? cep : cep.left(5) + QLatin1Char('-') + cep.mid(5); }

// The manager service's answer for the registry of `uf` about `cnpj`; the
// headers, credentials and time-out go only to a manager of MENSAGEIRO "M".
QString consultaManager(const db::Query& par, const QString& base, const QString& cnpj, const QString& uf) {
    auto campo = [&](const char* nome) { return par.fieldByName(nome).asString(); };
    net::HttpClient http;
    if (campo("MENSAGEIRO") == u"M") {
        http.setHeader("encode", "true");
        http.setHeader("cnpj", campo("CGC").toUtf8());
        http.setHeader("grupo", campo("EDOC_GRUPO").toUtf8());
        http.setBasicAuth(campo("EDOC_USUARIO"), campo("EDOC_SENHA"));
        http.setTimeouts(net::HttpClient::kDefaultConnectTimeoutMs, 12000);
    }
    http.setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    const net::HttpResponse r = http.get(net::withQuery(base + QStringLiteral("/ManagerAPIWeb/nfe/conscad"),
                                                        {{QStringLiteral("grupo"), campo("EDOC_GRUPO")},
                                                         {QStringLiteral("cnpj"), campo("CGC")},
                                                         {QStringLiteral("CNPJConsCad"), cnpj},
                                                         {QStringLiteral("UF"), uf}}));
    return r.text();
}

// Keeps a reply of the registry for a day: only one that has a cStat and fits
// the cache's column; the rows of before yesterday go at the same time.
void gravaCache(const QString& cnpj, const QString& uf, const QString& resposta) {
    if (resposta.size() > 4000 || !resposta.contains(QStringLiteral("<cStat>"))) return;
    db::Query grava(DataBaseName());
    grava.sql().setText(QStringLiteral("BEGIN "
                                       "  DELETE FROM ZELTA.CACHE_CADASTRO WHERE DATA <= TRUNC(SYSDATE - 2); "
                                       "  DELETE FROM ZELTA.CACHE_CADASTRO WHERE CNPJ = :CNPJ AND UF = :UF; "
                                       "  INSERT INTO ZELTA.CACHE_CADASTRO (CNPJ, UF, XML) VALUES (:CNPJ, :UF, :XML); "
                                       "END;"));
    grava.paramByName(QStringLiteral("CNPJ")).setAsString(cnpj);
    grava.paramByName(QStringLiteral("UF")).setAsString(uf);
    grava.paramByName(QStringLiteral("XML")).setAsString(resposta);
    grava.execSql();
}

// Fills the registration fields of one <infCad> block (or of the whole reply).
void leRegistro(const QString& bloco, TXMLCadastro& c, bool cepSoNumeros) {
    c.SituacaoCadastro = TF_SEFAZ::GetValueTag(QStringLiteral("cSit"), bloco);
    c.Nome = decodifica(TF_SEFAZ::GetValueTag(QStringLiteral("xNome"), bloco));
    c.Fantasia = decodifica(TF_SEFAZ::GetValueTag(QStringLiteral("xFant"), bloco));
    c.CNPJ = TF_SEFAZ::GetValueTag(QStringLiteral("CNPJ"), bloco);
    c.IE = TF_SEFAZ::GetValueTag(QStringLiteral("IE"), bloco);
    c.RegimeApuracao = TF_SEFAZ::GetValueTag(QStringLiteral("xRegApur"), bloco);
    c.CNAE = TF_SEFAZ::GetValueTag(QStringLiteral("CNAE"), bloco);
    c.UF = TF_SEFAZ::GetValueTag(QStringLiteral("UF"), bloco);
    if (!bloco.contains(QStringLiteral("<ender>")) && !cepSoNumeros) return;
    c.Endereco = decodifica(TF_SEFAZ::GetValueTag(QStringLiteral("xLgr"), bloco));
    const QString complemento = TF_SEFAZ::GetValueTag(QStringLiteral("xCpl"), bloco);
    if (bloco.contains(QStringLiteral("<xCpl>"))) c.Endereco += QStringLiteral(", ") + decodifica(complemento);
    c.Numero = TF_SEFAZ::GetValueTag(QStringLiteral("nro"), bloco);
    c.Bairro = decodifica(TF_SEFAZ::GetValueTag(QStringLiteral("xBairro"), bloco));
    if (bloco.contains(QStringLiteral("<xMun>"))) c.Cidade = decodifica(TF_SEFAZ::GetValueTag(QStringLiteral("xMun"), bloco));
    if ((c.Cidade.isEmpty() || c.Cidade == u"-") && bloco.contains(QStringLiteral("<cMun>")))
        c.Cidade = db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :M "
                                                    "   AND UF = :UF"),
                                     {{QStringLiteral("M"), TF_SEFAZ::GetValueTag(QStringLiteral("cMun"), bloco)},
                                      {QStringLiteral("UF"), c.UF}})
                       .toString();
    const QString cep = TF_SEFAZ::GetValueTag(QStringLiteral("CEP"), bloco);
    c.CEP = cepSoNumeros ? soNumeros(cep) : cep;
}

} // namespace

TF_SEFAZ::TF_SEFAZ(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_SEFAZ"));
    setCaption(QStringLiteral("Consulta Cadastro"));
    auto* layout = new QVBoxLayout(this);
    auto* consulta = new QGridLayout();
    lblDocumento = new QLabel(QStringLiteral("CNPJ"), this);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    edDocumento = new QLineEdit(this);
    edDocumento->setObjectName(QStringLiteral("edDocumento"));
    edDocumento->setReadOnly(true);
    cmbUF = new QComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    cmbUF->setEditable(false);
    cmbUF->addItems(Estados());
    cxButton1 = new QPushButton(QStringLiteral("&Prosseguir"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    consulta->addWidget(lblDocumento, 0, 0);
    consulta->addWidget(edDocumento, 0, 1);
    consulta->addWidget(new QLabel(QStringLiteral("UF"), this), 1, 0);
    consulta->addWidget(cmbUF, 1, 1);
    consulta->addWidget(cxButton1, 1, 2);
    layout->addLayout(consulta);
    LProgresso = new QLabel(this);
    LProgresso->setObjectName(QStringLiteral("LProgresso"));
    LProgresso->setStyleSheet(QStringLiteral("color: blue"));
    LProgresso->setWordWrap(true);
    layout->addWidget(LProgresso);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* painel = new QVBoxLayout(Panel1);
    L_nome = new QLabel(Panel1);
    L_nome->setObjectName(QStringLiteral("L_nome"));
    R_endereco1 = new QRadioButton(Panel1);
    R_endereco1->setObjectName(QStringLiteral("R_endereco1"));
    R_endereco1->setChecked(true);
    R_endereco2 = new QRadioButton(Panel1);
    R_endereco2->setObjectName(QStringLiteral("R_endereco2"));
    L_cep = new QLabel(Panel1);
    L_cep->setObjectName(QStringLiteral("L_cep"));
    b_confirmar = new QPushButton(QStringLiteral("C&onfirmar"), Panel1);
    b_confirmar->setObjectName(QStringLiteral("b_confirmar"));
    b_confirmar->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(L_nome), static_cast<QWidget*>(R_endereco1), static_cast<QWidget*>(R_endereco2),
                       static_cast<QWidget*>(L_cep), static_cast<QWidget*>(b_confirmar)})
        painel->addWidget(w);
    layout->addWidget(Panel1);
    resize(560, 330);
    v_Height = height();
    _F_CEP = std::make_unique<TF_CEP>(nullptr);
    ui::connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    ui::connect(b_confirmar, &QPushButton::clicked, this, [this] { b_confirmarClick(); });
    onShow = [this](QObject*) { FormShow(); };
}

TF_SEFAZ::~TF_SEFAZ() = default;

QString TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdIE: return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF: return QStringLiteral("CPF");
    case TTipoDocumentoConsulta::tdCNPJ: break;
    }
    return QStringLiteral("CNPJ");
}

void TF_SEFAZ::FormShow() {
    lblDocumento->setText(NomeDocumento());
    edDocumento->setText(_Documento);
    Panel1->hide();
    resize(width(), std::max(120, v_Height - Panel1->sizeHint().height()));
    LProgresso->setText(QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));
}

int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    showModal();
    return _Resultado;
}

void TF_SEFAZ::cxButton1Click() {
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->currentText());
    if (_Resultado == 0 || _Resultado == 1) {
        Progresso(QStringLiteral("Validando CEP..."));
        R_endereco2->setEnabled(true);
        if (!XMLCadastro_.CEP.isEmpty()) {
            switch (_F_CEP->Consulta(XMLCadastro_.CEP)) {
            case -1:
                Progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setEnabled(false);
                _Resultado = 3;
                break;
            case 0: {
                Progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                const TDadosCEP& d = _F_CEP->Dados;
                R_endereco2->setText(d.Endereco + u' ' + d.Bairro + u' ' + d.Municipio + u'-' + d.UF);
                _Resultado = 0;
                break;
            }
            case 9:
                Progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e "
                                         "tente consultar novamente."));
                _Resultado = 9;
                break;
            default:
                break;
            }
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        resize(width(), v_Height);
        Panel1->show();
        b_confirmar->setEnabled(true);
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja efetuar nova consulta?"), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        cmbUF->setFocus();
        return;
    }
    setModalResult(ui::mrCancel);
}

void TF_SEFAZ::b_confirmarClick() {
    if (R_endereco2->isChecked()) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro_.Endereco = d.Endereco;
        XMLCadastro_.Bairro = d.Bairro;
        XMLCadastro_.Cidade = d.Municipio;
        XMLCadastro_.UF = d.UF;
        XMLCadastro_.Numero.clear();
    }
    setModalResult(ui::mrOk);
}

void TF_SEFAZ::Progresso(const QString& texto) {
    LProgresso->setText(texto);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

const QStringList& TF_SEFAZ::Estados() {
    static const QStringList estados{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO")};
    return estados;
}

void TF_SEFAZ::Inicializa(double) { XMLCadastro_ = TXMLCadastro{}; }

bool TF_SEFAZ::FindString(const QString& sSubString, const QString& sString) { return sString.contains(sSubString); }

QString TF_SEFAZ::GetValueTag(const QString& sTag, const QString& sXML) {
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const int i = sXML.indexOf(abre);
    const int f = sXML.indexOf(fecha);
    if (i < 0 || f < 0) return QString();
    const int inicio = i + abre.size();
    return f > inicio ? sXML.mid(inicio, f - inicio) : QString();
}

void TF_SEFAZ::ConfiguraComponenteNFe(TspdNFe& componente, const QString& cnpj, const QString& uf,
                                      const QString& caminhoCertificado, const QString& senhaCertificado) {
    const QString pasta = PastaConfiguracao.isEmpty() ? PastaProgramaHospedeiro() : PastaConfiguracao;
    const QString ini = QDir(pasta).filePath(QStringLiteral("nfeConfig.ini"));
    if (!QFileInfo(ini).isFile()) return;
    componente.LoadConfig(ini);
    componente.CNPJ = cnpj;
    componente.UF = uf;
    componente.CaminhoCertificado = caminhoCertificado;
    componente.SenhaCertificado = senhaCertificado;
}

void TF_SEFAZ::BuscaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& cadastro) {
    try {
        db::Query par(DataBaseName());
        par.open(QStringLiteral("SELECT E.CGC, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, "
                                "       P.MENSAGEIRO, P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO, E.UF, E.CODIGO_EMPRESA "
                                "  FROM ZELTA_FIS.EMPRESA E, ZELTA_NFE.PARAMETROS P "
                                " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND E.CODIGO_EMPRESA = ZELTA.PKG_ZELTA.GET_EMPRESA"));
        if (par.isEmpty()) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            cadastro.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
            return;
        }
        auto campo = [&](const char* nome) { return par.fieldByName(nome).asString(); };
        const QString host = campo("EDOC_HOST").trimmed();
        const QString base = (host.startsWith(QStringLiteral("http")) ? host : QStringLiteral("http://") + host) +
                             QLatin1Char(':') + campo("EDOC_PORTA");
        QString resposta = db::Query::scalar(QStringLiteral("SELECT XML FROM ZELTA.CACHE_CADASTRO WHERE CNPJ = :CNPJ AND UF = :UF "
                                                            "   AND DATA >= SYSDATE - 1"),
                                             {{QStringLiteral("CNPJ"), CNPJ}, {QStringLiteral("UF"), UF}})
                               .toString();
        if (!resposta.contains(QStringLiteral("<cStat>"))) resposta.clear();
        if (resposta.isEmpty()) {
            const QString mensageiro = campo("MENSAGEIRO");
            if (mensageiro == u"N") {
                // One component per lookup, freed with it.
                TspdNFe componente;
                componente.AtualizarArquivoServidores = false;
                ConfiguraComponenteNFe(componente, campo("CGC"), campo("UF"), campo("CAMINHO_CERTIFICADO"),
                                       campo("SENHA_CERTIFICADO"));
                resposta = componente.ConsultarCadastro(CNPJ, QStringLiteral("CNPJ"), UF);
            } else {
                resposta = consultaManager(par, base, CNPJ, UF);
            }
            gravaCache(CNPJ, UF, resposta);
        }
        cadastro.XML = resposta;
        if (resposta.contains(QStringLiteral("EXCEPTION")) || resposta.contains(QStringLiteral("EspdManNFeException"))) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            QString motivo = resposta;
            for (const char* palavra : {"EspdManNFeException", "EXCEPTION", "|", ";"})
                motivo.remove(QString::fromLatin1(palavra), Qt::CaseInsensitive);
            cadastro.MotivoRetorno = motivo.trimmed();
            return;
        }
        const QString infCad = GetValueTag(QStringLiteral("infCad"), resposta);
        leRegistro(infCad.isEmpty() ? resposta : infCad, cadastro, true);
        cadastro.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), resposta);
        cadastro.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), resposta);
    } catch (const std::exception& e) {
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        const auto* ex = dynamic_cast<const Exception*>(&e);
        cadastro.MotivoRetorno = ex ? ex->message() : QString::fromUtf8(e.what());
    }
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF) {
    Progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    TXMLCadastro lido;
    try {
        Progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
        BuscaCadastro(CNPJ, UF, lido);
        XMLCadastro_.XML = lido.XML;
        XMLCadastro_.SituacaoRetorno = lido.SituacaoRetorno;
        XMLCadastro_.MotivoRetorno = lido.MotivoRetorno;
        Progresso(QStringLiteral("Analisando retorno"));
        Progresso(QStringLiteral("Retorno: ") + lido.SituacaoRetorno + QStringLiteral(" - ") + lido.MotivoRetorno);
    } catch (const std::exception&) {
        XMLCadastro_.SituacaoRetorno.clear();
        Progresso(QStringLiteral("Conexão com eDoc falhou"));
    }
    auto mostra = [this] {
        L_nome->setText(XMLCadastro_.Nome);
        R_endereco1->setText(XMLCadastro_.Endereco + u' ' + XMLCadastro_.Numero + u' ' + XMLCadastro_.Bairro + u' ' +
                             XMLCadastro_.Cidade + u'-' + XMLCadastro_.UF);
        L_cep->setText(XMLCadastro_.CEP);
    };
    if (XMLCadastro_.SituacaoRetorno == u"111") {
        const QString xml = XMLCadastro_.XML, stat = XMLCadastro_.SituacaoRetorno, motivo = XMLCadastro_.MotivoRetorno;
        XMLCadastro_ = lido;
        XMLCadastro_.XML = xml;
        XMLCadastro_.SituacaoRetorno = stat;
        XMLCadastro_.MotivoRetorno = motivo;
        XMLCadastro_.CEP = comHifen(XMLCadastro_.CEP);
        mostra();
        return XMLCadastro_.SituacaoCadastro == u"1" ? 0 : 1;
    }
    if (XMLCadastro_.SituacaoRetorno == u"112") {
        const QString ieCliente = soNumeros(
            db::Query::scalar(QStringLiteral("SELECT INSCRICAO_ESTADUAL FROM ZELTA_FIN.CLIENTE "
                                             " WHERE ZELTA.SO_NUMERO(CGC) = ZELTA.SO_NUMERO(:CNPJ) ORDER BY CODIGO_CLIENTE"),
                              {{QStringLiteral("CNPJ"), CNPJ}})
                .toString());
        QString resto = XMLCadastro_.XML;
        int resultado = 0;
        while (!resto.isEmpty()) {
            const int inicio = resto.indexOf(QStringLiteral("<infCad>"));
            const int fim = resto.indexOf(QStringLiteral("</infCad>"));
            if (inicio < 0 || fim < 0) break;
            const QString bloco = resto.mid(inicio, fim + 9 - inicio);
            resto = resto.mid(fim + 9);
            leRegistro(bloco, XMLCadastro_, false);
            if (bloco.contains(QStringLiteral("<ender>"))) {
                XMLCadastro_.CEP = comHifen(XMLCadastro_.CEP);
                mostra();
            }
            resultado = XMLCadastro_.SituacaoCadastro == u"1" ? 0 : 1;
            if (soNumeros(XMLCadastro_.IE) == ieCliente || resultado == 0) break;
        }
        return resultado;
    }
    return -1;
}

void RegistraConsultaCadastroSefazNotaAvulsa() {
    RegistraConsultaCadastroSefaz([](QWidget* owner) -> std::unique_ptr<IConsultaCadastroSefaz> {
        auto forma = std::make_unique<TF_SEFAZ>(nullptr);
        Q_UNUSED(owner);
        return forma;
    });
}

} // namespace zelta
