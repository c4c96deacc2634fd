// The trip-monitoring window: its data, the choice of the service, the checks
// and authentication before a call, and which service operations each button
// runs. The route-planning operations live in TRotasPathfind.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "frame/U_ZELTA.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Regras.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Rotas.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Ravex.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Trafegus.h"
#include "platform/core/Exception.h"
#include "platform/net/SoapClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/InputLock.h"
#include "platform/ui/LogPane.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace zelta::monitoramento {

namespace {

// Runs the trip-monitoring operations of one load against the service that the company's
// parameters select. FormShow reads the parameters and the load and must come before any
// operation, since it sets vLayout and vIdApi. A button then goes through executa, which clears
// the result fields and calls one Operacao method; that method passes antes (checks, then
// authentication), drives a service client and copies its outcome back through an absorve method.
// Failures arrive as vErro, Abortado or another exception, and executa turns them into one log row
// built from the shared v fields.
const QColor kVermelho(Qt::red);

// The run stops here; the button handler writes the pending row.
struct Abortado {};

// The letter in LAYOUT_INTEGRACAO decides which of the ID_API columns FormShow reads.
const char* const kSqlParametros =
    "SELECT /*PRG# 5120*/ LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO, ID_API_RAVEX, "
    "       ID_EMPRESA_RAVEX, ID_EMBARCADOR_RAVEX, ID_API_APISUL FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA";

// The load with its driver and vehicle, one row per order.
const char* const kSqlRomaneio = R"(SELECT /*PRG# 5120*/ R.SEQUENCIAL_ROMANEIO, NVL(R.STATUS_MONITORAMENTO, '0') STATUS_MONITORAMENTO,
       NVL(P.ROTA_MONITORAMENTO_ID, '0') ROTA_MONITORAMENTO_ID, LPAD(P.SEQUENCIAL_PEDIDO, 15, '0') SEQUENCIAL_PEDIDO,
       P.NUMERO_PEDIDO, P.ROTA_MONITORAMENTO_POI, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA,
       REPLACE(NVL(E.NUMERO_PLACA, R.PLACA_VEICULO), ' ', '') PLACA_VEICULO,
       DECODE(E.TIPO_RODADO, '00', 1, '03', 2, '01', 3, '04', 5, '05', 6, '02', 7, NULL) TIPO_RODADO,
       F.NOME, F.ID_ENTIDADE, R.ID_RETORNO_ROTEIRIZADOR, R.POLYLINE_ROTEIRIZADOR
  FROM ZELTA_VEN.ROMANEIO R
  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  LEFT JOIN ZELTA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  LEFT JOIN ZELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
 WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND R.CODIGO_EMPRESA = :EMPRESA
 ORDER BY P.SEQUENCIAL_PEDIDO)";

// Display field: read-only and out of the tab order, so focus stays on the operations.
QLineEdit* campo(const char* nome, QWidget* pai, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(largura);
    return e;
}

// The place is fixed by the caller: buttons are 75 wide and set 81 apart, which leaves a gap of 6.
QPushButton* botao(const char* nome, const char* titulo, QWidget* pai, int esquerda) {
    auto* b = new QPushButton(QString::fromUtf8(titulo), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(esquerda, 6, 75, 28);
    return b;
}

// The text a failing status gives in the send's pending row.
QString textoStatus(int status, bool envia) {
    // A 404 gets this text only when `envia` is set, while a 400 gets it either way. A status not
    // listed gives an empty text, which tells the caller to keep the message it already has.
    if ((envia && status == 404) || status == 400) return QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (status == 403) return QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
    if (status == 401) return QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    return QString();
}

} // namespace

// Sets the query texts and builds the controls but opens no query: the company and load keys are
// assigned to the window after construction, and FormShow reads by them.
TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QWidget* owner)
    : TF_Single_Form(owner), Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_Romaneio(DataBaseName(), QStringLiteral("Q_Romaneio")), Q_Pedido(DataBaseName(), QStringLiteral("Q_Pedido")),
      Q_NotasFiscais(DataBaseName(), QStringLiteral("Q_NotasFiscais")) {
    setObjectName(QStringLiteral("F_IntegracaoMonitoramentoViagens"));
    setCaption(QStringLiteral("Integração Monioramento de Viagem"));
    Q_Parametros.sql().setText(QString::fromLatin1(kSqlParametros));
    Q_Romaneio.sql().setText(QString::fromUtf8(kSqlRomaneio));
    // Opened by openQuerys for a single order, whose number must be in vSequencialPedido by then.
    Q_Pedido.sql().setText(QStringLiteral("SELECT /*PRG# 5120*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_CLIENTE, "
                                          "P.SEQUENCIAL_TIPO_CLIENTE FROM ZELTA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = :EMPRESA "
                                          "AND P.SEQUENCIAL_PEDIDO = :PEDIDO"));
    // NOT IN is not true for a null SITUACAO, so a note without a situation is left out as well.
    Q_NotasFiscais.sql().setText(QStringLiteral(
        "SELECT /*PRG# 5120*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.CODIGO_CLIENTE FROM ZELTA_MAT.NOTA_SAIDA NS "
        "WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NS.CODIGO_EMPRESA = :EMPRESA AND NS.SITUACAO NOT IN ('C', 'R') "
        "ORDER BY NS.NOTA_SAIDA"));

    auto* cabecalho = new QWidget(this);
    auto* g = new QGridLayout(cabecalho);
    g->setContentsMargins(4, 4, 4, 4);
    edtRomaneio = campo("edtRomaneio", cabecalho, 90);
    edtCodigoTransportador = campo("edtCodigoTransportador", cabecalho, 70);
    edtNomeTransportador = campo("edtNomeTransportador", cabecalho, 300);
    edtPlaca = campo("edtPlaca", cabecalho, 90);
    g->addWidget(new QLabel(QStringLiteral("Romaneio:"), cabecalho), 0, 0);
    g->addWidget(edtRomaneio, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Transportador:"), cabecalho), 0, 2);
    g->addWidget(edtCodigoTransportador, 0, 3);
    g->addWidget(edtNomeTransportador, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Placa:"), cabecalho), 0, 5);
    g->addWidget(edtPlaca, 0, 6);
    g->setColumnStretch(7, 1);
    ClientLayout()->addWidget(cabecalho);

    auto* progresso = new QGroupBox(QStringLiteral(" Progresso "), this);
    auto* lp = new QVBoxLayout(progresso);
    memoRetorno = new ui::LogPane(QStringLiteral("memoRetorno"), progresso);
    lp->addWidget(memoRetorno);
    ClientLayout()->addWidget(progresso, 1);

    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
    operacoes->setObjectName(QStringLiteral("pnlOperacoes"));
    operacoes->setMinimumHeight(58);
    pnlOperacoes = new QWidget(operacoes);
    pnlOperacoes->setGeometry(8, 16, 600, 40);
    ClientLayout()->addWidget(operacoes);
    btn_Envia = botao("btn_Envia", "Envia", pnlOperacoes, 0);
    btnCorrige = botao("btnCorrige", "Resolve", pnlOperacoes, 81);
    btnCancela = botao("btnCancela", "Cancela", pnlOperacoes, 162);
    btnEnviaCarga = botao("btnEnviaCarga", "Envia Carga", pnlOperacoes, 243);
    btnEnviaPedidos = botao("btnEnviaPedidos", "Envia Pedidos", pnlOperacoes, 324);
    btnProcessaRetorno = botao("btnProcessaRetorno", "Processa Retorno", pnlOperacoes, 405);
    btnCancelaRota = botao("btnCancelaRota", "Cancelar Rotas", pnlOperacoes, 486);
    // The three Apisul buttons take the places 243, 324 and 405 already used by other buttons, so
    // the two sets must not be visible together.
    btnApisulEnvia = botao("btnApisulEnvia", "Envia Apisul", pnlOperacoes, 243);
    btnApisulCancela = botao("btnApisulCancela", "Cancela Apisul", pnlOperacoes, 324);
    btnApisulBusca = botao("btnApisulBusca", "Busca Apisul", pnlOperacoes, 405);
    // Envia, Resolve and Cancela start visible. The hidden Apisul buttons still matter, as the
    // operations click them when the layout is A.
    for (QAbstractButton* b : {btnEnviaCarga, btnEnviaPedidos, btnProcessaRetorno, btnCancelaRota, btnApisulEnvia,
                               btnApisulCancela, btnApisulBusca})
        b->hide();
    ui::bindClick(btn_Envia, this, &TF_IntegracaoMonitoramentoViagens::btn_EnviaClick);
    ui::bindClick(btnCorrige, this, &TF_IntegracaoMonitoramentoViagens::btnCorrigeClick);
    ui::bindClick(btnCancela, this, &TF_IntegracaoMonitoramentoViagens::btnCancelaClick);
    ui::bindClick(btnEnviaCarga, this, &TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick);
    ui::bindClick(btnEnviaPedidos, this, &TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick);
    ui::bindClick(btnProcessaRetorno, this, &TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick);
    ui::bindClick(btnCancelaRota, this, &TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick);
    ui::bindClick(btnApisulEnvia, this, &TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick);
    ui::bindClick(btnApisulBusca, this, &TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick);
    ui::bindClick(btnApisulCancela, this, &TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick);
    // The registration's client keeps a copy of each request it sends.
    HTTPRIO = std::make_unique<net::soap::SoapClient>();
    // Each request overwrites mmRequest, so it holds the latest one.
    HTTPRIO->setBeforeExecute([this](const QString&, QByteArray& pedido) { mmRequest = QString::fromUtf8(pedido); });
    resize(760, 420);
    // Comes last, so whatever the create event runs finds the controls and queries in place.
    fireCreate();
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens() = default;

// Reads the parameters before the load, because vLayout decides which column fills the carrier
// code. Both queries are closed first, so showing the window again reads fresh data.
void TF_IntegracaoMonitoramentoViagens::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    Q_Parametros.close();
    Q_Parametros.open({{QStringLiteral("EMPRESA"), vCodigoEmpresa}});
    // Trimmed because the letter is compared exactly below; a padded "P " would match no service.
    vLayout = Q_Parametros.fieldByName("LAYOUT_INTEGRACAO").asString().trimmed();
    // Letter, parameter column with the API's key, and name for the caption: "T" reads
    // ID_API_CARGA_TRAFEGUS and the caption ends in "Trafegus". A letter outside the table leaves
    // vIdApi and the caption as they were.
    const std::pair<const char*, std::pair<const char*, const char*>> servicos[] = {
        {"P", {"ID_API_CARGA_PATHFIND", "PathFind"}},
        {"T", {"ID_API_CARGA_TRAFEGUS", "Trafegus"}},
        {"X", {"ID_API_RAVEX", "Ravex"}},
        {"A", {"ID_API_APISUL", "ApisulLog"}}};
    for (const auto& [letra, servico] : servicos)
        if (vLayout == QLatin1String(letra)) {
            vIdApi = Q_Parametros.fieldByName(servico.first).asInteger();
            setCaption(QStringLiteral("Integração Monioramento de Viagem - ") + QString::fromLatin1(servico.second));
        }
    // CarregaDadosRomaneio
    Q_Romaneio.close();
    // The query gives one row per order with the load, driver and vehicle repeated, so the first
    // row is enough for the header. The outer joins keep a load that has no orders, driver or
    // vehicle.
    Q_Romaneio.open({{QStringLiteral("ROMANEIO"), vSequencialRomaneio}, {QStringLiteral("EMPRESA"), vCodigoEmpresa}});
    edtRomaneio->setText(Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asString());
    // Layout P identifies the carrier by the driver's code, the other layouts by the driver's
    // entity key.
    edtCodigoTransportador->setText(
        Q_Romaneio.fieldByName(vLayout == u"P" ? "CODIGO_MOTORISTA" : "ID_ENTIDADE").asString());
    edtNomeTransportador->setText(Q_Romaneio.fieldByName("NOME").asString());
    edtPlaca->setText(Q_Romaneio.fieldByName("PLACA_VEICULO").asString());
    // Kept for OperacaoRoteirizadorCancelaRotas, which cancels the route by this key.
    vidRetornoRoteirizador = Q_Romaneio.fieldByName("ID_RETORNO_ROTEIRIZADOR").asFloat();
}

// The hook, when set, sees the line first. If it returns true the line does not reach memoRetorno;
// if it returns false, the pane takes it.
void TF_IntegracaoMonitoramentoViagens::exibirLog(const QString& texto, const QColor& cor) {
    if (logGerenciador && logGerenciador(texto, cor)) return;
    memoRetorno->addLine(texto, cor, cor != QColor(Qt::black));
    memoRetorno->repaint();
    // Lets the line appear while an operation holds the thread. Pending clicks are handled here
    // too, which is why executa locks the operations panel for the whole run.
    ui::Application::processMessages();
}

void TF_IntegracaoMonitoramentoViagens::GravaLogMonitoramento(const QString& recurso, const QString& letra,
                                                              const QString& rotulo, const QString& retorno,
                                                              const QString& envio, const QString& chave, int status,
                                                              int idApi) {
    // The qualified name is needed: unqualified, it would find this member and call itself without
    // end.
    zelta::GravaLogMonitoramento(recurso, letra, rotulo, retorno, envio, chave, status, idApi);
}

// Forwards to the free function of the same name, qualified for the same reason.
void TF_IntegracaoMonitoramentoViagens::TrataStatusResposta(int status) { zelta::TrataStatusResposta(status); }

// Asks the database again instead of using Q_Romaneio, whose status dates from when the window was
// shown and may have changed since.
int TF_IntegracaoMonitoramentoViagens::statusRomaneio() {
    const QVariant s = db::Query::scalar(
        QStringLiteral("SELECT NVL(STATUS_MONITORAMENTO, '0') FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
        {{QStringLiteral("R"), vSequencialRomaneio}}, QVariant(), DataBaseName());
    // Empty or non-numeric text becomes 0, the same value NVL gives a null status.
    return s.toString().trimmed().toInt();
}

// Records a refusal decided here, shows it in red and raises vErro, but does not throw: the caller
// has to return by itself. The request text is cleared because nothing was sent. A second call
// overwrites the fields of the first.
void TF_IntegracaoMonitoramentoViagens::pendente(int status, const QString& recurso, const QString& identificador,
                                                 const QString& mensagem) {
    vStatusCode = status;
    vRecurso = recurso;
    vJsonEnvio.clear();
    vIdentificador = identificador;
    vJsonRetorno = mensagem;
    exibirLog(mensagem, kVermelho);
    vErro = true;
}

// Gathers the facts about the load and leaves the rules to the free function of the same name.
// Returns true only when that function gives no refusal.
bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(int AIdAPI, const QString& AIntegracao) {
    SituacaoMonitoramento s;
    s.layout = AIntegracao;
    // A key of zero or below counts as no API set up.
    s.possuiApi = AIdAPI > 0;
    s.possuiPgr = !Q_Parametros.fieldByName("CODIGO_PGR_PADRAO").isNull();
    s.status = statusRomaneio();
    s.operacao = actionButton;
    // The load number is a double, and QString::number would write 1234567 as 1.23457e+06; going
    // through qint64 keeps the digits.
    s.romaneio = QString::number(qint64(vSequencialRomaneio));
    // The number of the load's first order without a route. Nothing found leaves pedidoSemRota
    // empty, which is also the result for a load with no orders.
    const QVariant semRota = db::Query::scalar(
        QStringLiteral("SELECT NUMERO_PEDIDO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R AND CODIGO_EMPRESA = :E "
                       " AND ROTA_MONITORAMENTO_ID IS NULL ORDER BY SEQUENCIAL_PEDIDO"),
        {{QStringLiteral("R"), vSequencialRomaneio}, {QStringLiteral("E"), vCodigoEmpresa}}, QVariant(), DataBaseName());
    s.pedidoSemRota = semRota.isNull() ? QString() : semRota.toString();
    // One order with a point is enough: a load of five orders with a single point counts as having
    // one.
    s.possuiPoi = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R "
                                                   " AND CODIGO_EMPRESA = :E AND ROTA_MONITORAMENTO_POI IS NOT NULL"),
                                    {{QStringLiteral("R"), vSequencialRomaneio}, {QStringLiteral("E"), vCodigoEmpresa}},
                                    QVariant(), DataBaseName())
                      .toInt() > 0;
    // No order of the load has a point: the message names the load's first order.
    s.pedidoPoi = Q_Romaneio.fieldByName("NUMERO_PEDIDO").asString();
    // Kept so that the operation chooses its step by the state the checks saw, even if the service
    // changes the status during the run.
    statusInicial_ = s.status;
    const QList<RecusaMonitoramento> recusas = zelta::ValidaParametrizacao(s);
    // Every refusal is shown, but the pending fields end up with the last one, so two refusals
    // give two lines on screen and one log row.
    for (const RecusaMonitoramento& r : recusas) pendente(999, r.recurso, r.identificador, r.mensagem);
    return recusas.isEmpty();
}

// Prepares what the clients need and must run before they are built. Layouts T and A get a user
// and password, the others an access token. On failure the pending fields are filled and vErro is
// raised for executa to log.
bool TF_IntegracaoMonitoramentoViagens::Autenticacao(int AIdAPI, const QString& ARecurso) {
    if (vLayout == u"T" || vLayout == u"A") {
        // The trip-risk service only needs its login set up; its calls carry the token.
        PendenciaMonitoramento p;
        // Fills usuario_ and senha_, which trafegus() passes on to its client.
        if (LoginBasico(AIdAPI, ARecurso, [this](const QString& t, const QColor& c) { exibirLog(t, c); }, p, usuario_,
                        senha_))
            return true;
        vStatusCode = p.status;
        vRecurso = p.recurso;
        vJsonEnvio = p.envio;
        vIdentificador = p.identificador;
        vErro = true;
        return false;
    }
    PendenciaMonitoramento p;
    // An empty token is the sign of failure. The token is replaced at each run, so an earlier one
    // is not reused.
    accessToken = zelta::Autenticacao(AIdAPI, ARecurso, vLayout, QString::number(qint64(vSequencialRomaneio)),
                                      [this](const QString& t, const QColor& c) { exibirLog(t, c); }, p, timeoutMs);
    if (!accessToken.isEmpty()) return true;
    vStatusCode = p.status;
    vRecurso = p.recurso;
    vJsonEnvio = p.envio;
    vIdentificador = p.identificador;
    vErro = true;
    return false;
}

// Opens the query a named Ravex process needs; for another layout or name it does nothing.
void TF_IntegracaoMonitoramentoViagens::openQuerys(const QString& vProcesso) {
    if (vLayout != u"X") return;
    if (vProcesso == u"EnviaPedidoRavex") {
        Q_Pedido.close();
        Q_Pedido.open({{QStringLiteral("EMPRESA"), vCodigoEmpresa}, {QStringLiteral("PEDIDO"), vSequencialPedido}});
        // Copied out of the query, so the values stay available after Q_Pedido is closed or moved
        // to another order.
        vCodigoCliente = Q_Pedido.fieldByName("CODIGO_CLIENTE").asFloat();
        vSequencialTipoCliente = Q_Pedido.fieldByName("SEQUENCIAL_TIPO_CLIENTE").asFloat();
    } else if (vProcesso == u"MonitoramentoRavex") {
        Q_NotasFiscais.close();
        Q_NotasFiscais.open({{QStringLiteral("ROMANEIO"), vSequencialRomaneio}, {QStringLiteral("EMPRESA"), vCodigoEmpresa}});
    }
}

// This check and the two after it build a route client just for the question. No absorve follows,
// so the window keeps its route, load and pending fields.
bool TF_IntegracaoMonitoramentoViagens::PedidoNaoPertenceEmpresa(int empresa, double pedido, double romaneio) {
    return pathfind(vIdApi).PedidoNaoPertenceEmpresa(empresa, pedido, romaneio);
}
bool TF_IntegracaoMonitoramentoViagens::PedidoVinculadoRomaneio(int empresa, double pedido, double romaneio) {
    return pathfind(vIdApi).PedidoVinculadoRomaneio(empresa, pedido, romaneio);
}
bool TF_IntegracaoMonitoramentoViagens::PedidoCancelado(int empresa, double pedido, double romaneio) {
    return pathfind(vIdApi).PedidoCancelado(empresa, pedido, romaneio);
}

// The client gets copies of the token, load and route as they stand now, so it has to be built
// after authentication, and what it changes comes back through absorve. Its log callback holds
// `this`, so it must not outlive the window.
TRotasPathfind TF_IntegracaoMonitoramentoViagens::pathfind(int idApi) {
    TRotasPathfind rotas(vCodigoEmpresa, idApi, accessToken);
    rotas.exibirLog = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
    rotas.vSequencialRomaneio = vSequencialRomaneio;
    rotas.vIdRota = vIdRota;
    rotas.timeoutMs = timeoutMs;
    return rotas;
}

// What a route-planning run leaves: the last route and load, and the pending
// fields of a failure that stopped it.
void TF_IntegracaoMonitoramentoViagens::absorve(const TRotasPathfind& rotas) {
    // Taken before the abort test, so the last route and load are kept even when the run failed.
    vIdRota = rotas.vIdRota;
    vSequencialRomaneio = rotas.vSequencialRomaneio;
    if (!rotas.vAbortado) return;
    vStatusCode = rotas.vStatusCode;
    vRecurso = rotas.vRecurso;
    vJsonEnvio = rotas.vJsonEnvio;
    vJsonRetorno = rotas.vJsonRetorno;
    vIdentificador = rotas.vIdentificador;
    vErro = true;
    // Leaves the operation at once, so code after absorve runs only for a run that was not
    // aborted. The pending fields must be filled before this, because executa logs them.
    throw Abortado{};
}

// Carries the user and password that Autenticacao left, so it too must be built after it.
TRiscoTrafegus TF_IntegracaoMonitoramentoViagens::trafegus(int idApi) {
    TRiscoTrafegus t(vCodigoEmpresa, idApi, usuario_, senha_);
    t.exibirLog = [this](const QString& texto, const QColor& c) { exibirLog(texto, c); };
    t.vSequencialRomaneio = vSequencialRomaneio;
    t.timeoutMs = timeoutMs;
    return t;
}

// What a risk-management run leaves: the outcome word the log keeps, the
// trip-sent flag, and the pending fields of a failure. Runs on the way out of
// a step that raised too, so the handler logs what failed.
void TF_IntegracaoMonitoramentoViagens::absorveTrafegus(const TRiscoTrafegus& t) {
    vMsgRetorno = t.vMsgRetorno;
    // The flag is raised here but not lowered; OperacaoEnvia resets it at the start of a send.
    if (t.vViagemFaturada == 1) vViagemFaturada = 1;
    if (t.vErro) vErro = true;
    // With neither a resource nor an identifier there is nothing to log, and the window's fields
    // keep their values.
    if (t.vRecurso.isEmpty() && t.vIdentificador.isEmpty()) return;
    vStatusCode = t.vStatusCode;
    vRecurso = t.vRecurso;
    vJsonEnvio = t.vJsonEnvio;
    vJsonRetorno = t.vJsonRetorno;
    vIdentificador = t.vIdentificador;
    // Sets vErro where the route version throws. This runs from a scope guard, possibly while
    // another exception is unwinding, and a second throw there would end the program.
    if (t.vAbortado) vErro = true;
}

// Gate of each operation: checks first, then authentication, so a refused load causes no login.
// `validaA` says whether layout A is checked as well: with false, A goes straight to
// authentication, while P, T and X are checked either way.
bool TF_IntegracaoMonitoramentoViagens::antes(int AIdAPI, const QString& AIntegracao, bool validaA) {
    vErro = false;
    if ((validaA || AIntegracao != u"A") && !ValidaParametrizacao(AIdAPI, AIntegracao)) return false;
    if (vErro) return false;
    // vErro is tested again because authentication may raise it and still report success.
    return Autenticacao(AIdAPI, AIntegracao == u"A" ? QStringLiteral("SMP") : QStringLiteral("Authenticate")) && !vErro;
}

// Goes through pendente, so vErro is set and executa writes a row with the button's action as the
// resource.
void TF_IntegracaoMonitoramentoViagens::servicoIndisponivel(const QString& servico) {
    pendente(999, actionButton, QStringLiteral("Serviço não disponível"),
             QStringLiteral("A integração com o serviço ") + servico +
                 QStringLiteral(" ainda não está disponível nesta versão do sistema."));
}

namespace {
// A layout without an entry here comes back as its own letter.
QString nomeServico(const QString& layout) {
    if (layout == u"T") return QStringLiteral("Trafegus");
    if (layout == u"X") return QStringLiteral("Ravex");
    if (layout == u"A") return QStringLiteral("ApisulLog");
    return layout;
}
} // namespace

void TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(int AIdAPI, const QString& AIntegracao) {
    // Reset before the checks, so a refused run is not taken for a send left over from an earlier
    // one.
    vViagemFaturada = 0;
    if (!antes(AIdAPI, AIntegracao, false)) return;
    if (AIntegracao == u"P") {
        exibirLog(QStringLiteral("Integração Monitoramento de Viagens.."));
        TRotasPathfind rotas = pathfind(AIdAPI);
        // The && keeps the trip from being released unless the loading was confirmed.
        const bool enviado = rotas.ConfirmarCarregamento(QStringLiteral("confirmarCarregamento")) &&
                             rotas.LiberarViagem(QStringLiteral("consultarliberacaoViagem"));
        // Throws when the run was aborted, so the flag below is set only for a completed send.
        absorve(rotas);
        // A completed send is reported as such to the managers.
        if (enviado) vViagemFaturada = 1;
    } else if (AIntegracao == u"T") {
        TRiscoTrafegus t = trafegus(AIdAPI);
        // Copies the outcome on every way out, including an exception. Declared after `t`, it runs
        // before `t` is destroyed.
        const auto absorver = qScopeGuard([&] { absorveTrafegus(t); });
        // Each step only while the one before succeeded and no partner refused.
        auto passo = [&](bool ok) { return ok && !t.vErro; };
        // The step inside each passo call runs before passo reads t.vErro, so a step that returns
        // true but records a refusal still ends the chain. The helper search is made only when the
        // load has a delivery helper; without one the condition is already true and the chain goes
        // on.
        if (!t.RecusaSemNotas() && passo(t.BuscarVeiculoTrafegus(QStringLiteral("BuscarVeiculo"))) &&
            passo(t.BuscarMotorista(QStringLiteral("BuscarMotorista"))) &&
            passo(!t.PossuiEntregador() || t.BuscarAjudante(QStringLiteral("BuscarAjudante"))) &&
            passo(t.BuscarTransportador(QStringLiteral("BuscarTransportador"))) &&
            passo(t.InserirViagem(QStringLiteral("InserirViagem"))))
            t.AtualizarViagem(QStringLiteral("AtualizarViagem"));
    } else if (AIntegracao == u"X") {
        TClienteRavex ravex = ravexCliente(AIdAPI);
        // Raised before absorveRavex, which does not touch this flag.
        if (ravex.EnviaViagemFaturada(vSequencialRomaneio)) vViagemFaturada = 1;
        absorveRavex(ravex);
    } else if (AIntegracao == u"A") {
        // Layout A is handled by the Apisul button's own handler; up to here it has only passed
        // authentication.
        ui::performClick(btnApisulEnvia);
    }
}

// Carries on a trip left between two states. The step depends on statusInicial_, which the checks
// in antes have just read.
void TF_IntegracaoMonitoramentoViagens::OperacaoResolve(int AIdAPI, const QString& AIntegracao) {
    if (!antes(AIdAPI, AIntegracao, false)) return;
    if (AIntegracao == u"P") {
        TRotasPathfind rotas = pathfind(AIdAPI);
        // One step per run, by the state read when the run began.
        if (statusInicial_ == 1) rotas.LiberarViagem(QStringLiteral("liberarViagem"));
        else if (statusInicial_ == 2) rotas.ConsultarLiberacaoViagem(QStringLiteral("consultaliberacaoViagem"));
        absorve(rotas);
    } else if (AIntegracao == u"T") {
        // Only a trip in state 1 is updated; in another state nothing is sent after
        // authentication.
        if (statusInicial_ == 1) {
            TRiscoTrafegus t = trafegus(AIdAPI);
            const auto absorver = qScopeGuard([&] { absorveTrafegus(t); });
            t.AtualizarViagem(QStringLiteral("AtualizarViagem"));
        }
    } else if (AIntegracao == u"A") {
        ui::performClick(btnApisulBusca);
    }
}

// Undoes the send in the way each service offers. The user's confirmation was asked in
// btnCancelaClick, not here, so another caller would cancel without a question.
void TF_IntegracaoMonitoramentoViagens::OperacaoCancela(int AIdAPI, const QString& AIntegracao) {
    if (!antes(AIdAPI, AIntegracao, false)) return;
    if (AIntegracao == u"P") {
        TRotasPathfind rotas = pathfind(AIdAPI);
        rotas.ReverterLiberacaoViagem(QStringLiteral("reverterliberacaoViagem"));
        absorve(rotas);
    } else if (AIntegracao == u"T") {
        // In a state other than 1 or 2 no cancellation is sent, and the run ends without an error.
        if (statusInicial_ == 1 || statusInicial_ == 2) {
            TRiscoTrafegus t = trafegus(AIdAPI);
            const auto absorver = qScopeGuard([&] { absorveTrafegus(t); });
            t.CancelarViagem(QStringLiteral("cancelarViagem"));
        }
    } else if (AIntegracao == u"X") {
        TClienteRavex ravex = ravexCliente(AIdAPI);
        ravex.CancelaViagemFaturada(vSequencialRomaneio);
        absorveRavex(ravex);
    } else if (AIntegracao == u"A") {
        ui::performClick(btnApisulCancela);
    }
}

// Layout A is checked here too. Layouts other than X pass the checks and authentication and then
// end in the pending message.
void TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(int AIdAPI, const QString& AIntegracao) {
    if (!antes(AIdAPI, AIntegracao, true)) return;
    if (AIntegracao != u"X") {
        servicoIndisponivel(nomeServico(AIntegracao));
        return;
    }
    // The vehicle registered is the load's own.
    if (Q_Romaneio.fieldByName("CODIGO_VEICULO").isNull()) {
        // Tested before the client exists, so a load without a vehicle sends nothing and leaves a
        // row that gives the reason.
        pendente(999, QStringLiteral("enviarVeiculo"), QStringLiteral("Envio de Veículo Pendente"),
                 QStringLiteral("Atenção! A carga não possui veículo informado."));
        return;
    }
    TClienteRavex ravex = ravexCliente(AIdAPI);
    ravex.EnviaCarga(Q_Romaneio.fieldByName("CODIGO_VEICULO").asFloat());
    absorveRavex(ravex);
}

// Same path as the vehicle registration, but without a vehicle test, since it sends orders.
void TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(int AIdAPI, const QString& AIntegracao) {
    if (!antes(AIdAPI, AIntegracao, true)) return;
    if (AIntegracao != u"X") {
        servicoIndisponivel(nomeServico(AIntegracao));
        return;
    }
    TClienteRavex ravex = ravexCliente(AIdAPI);
    ravex.EnviaPedidos();
    absorveRavex(ravex);
}

// Needs Q_Parametros open, for the Ravex company key, and the token from Autenticacao. Unlike the
// other two clients it is not given the load here; the calls that need it take it as an argument.
TClienteRavex TF_IntegracaoMonitoramentoViagens::ravexCliente(int AIdAPI) {
    TClienteRavex ravex(vCodigoEmpresa, AIdAPI, accessToken, Q_Parametros.fieldByName("ID_EMPRESA_RAVEX").asString());
    ravex.exibirLog = [this](const QString& t, const QColor& c) { exibirLog(t, c); };
    ravex.timeoutMs = timeoutMs;
    return ravex;
}

void TF_IntegracaoMonitoramentoViagens::absorveRavex(const TClienteRavex& ravex) {
    // An empty resource means the client left nothing to log, so the window's fields are not
    // overwritten with blanks.
    if (ravex.vRecurso.isEmpty()) return;
    vStatusCode = ravex.vStatusCode;
    vRecurso = ravex.vRecurso;
    vJsonEnvio = ravex.vJsonEnvio;
    vJsonRetorno = ravex.vJsonRetorno;
    vIdentificador = ravex.vIdentificador;
    // Does not throw, so the operation runs to its end and executa sees the failure through vErro.
    if (ravex.vAbortado || ravex.vErro) vErro = true;
}

void TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(int AIdAPI, const QString& AIntegracao) {
    if (!antes(AIdAPI, AIntegracao, true)) return;
    TRotasPathfind rotas = pathfind(AIdAPI);
    rotas.obterRotas(QStringLiteral("obterRotas"));
    // Brings back the route and load the client ended with, so the window may point to another
    // load after this.
    absorve(rotas);
}

void TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(int AIdAPI, const QString& AIntegracao) {
    if (!antes(AIdAPI, AIntegracao, true)) return;
    TRotasPathfind rotas = pathfind(AIdAPI);
    // Uses the route key read when the window was shown, not vIdRota, which follows the latest
    // run.
    rotas.cancelarRota(vidRetornoRoteirizador, QStringLiteral("cancelarRota"));
    absorve(rotas);
}

void TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(int, const QString&) {}

// One button: the fields cleared, the buttons disabled while the call runs,
// and the pending row of a failure written.
void TF_IntegracaoMonitoramentoViagens::executa(const QString& acao, bool envia,
                                                void (TF_IntegracaoMonitoramentoViagens::*operacao)(int, const QString&)) {
    // Set before the operation runs, because the checks receive it and the unavailable-service
    // message logs it.
    actionButton = acao;
    // The result fields are shared by every run, so text left from an earlier failure would
    // otherwise reach this run's log row.
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    vStatusCode = 0;
    // The header is read-only and the trip's keys were read at opening: the operations are the input left.
    const ui::InputLock trava{pnlOperacoes};
    // The text and the fact of failure are kept apart: a run can fail with no text of its own, and
    // then what is already in vJsonRetorno is logged.
    QString falha;
    bool falhou = false;
    try {
        (this->*operacao)(vIdApi, vLayout);
        // Covers operations that return normally after recording a refusal.
        falhou = vErro;
    } catch (const Abortado&) {
        // Abortado is not a std::exception, so it needs its own handler. absorve has already
        // filled the fields, so no text is added.
        falhou = true;
    } catch (const std::exception& e) {
        falhou = true;
        falha = ui::exceptionMessage(e);
        // This text marks a silent abort; cleared, it neither shows nor replaces the message
        // already recorded.
        if (falha == u"Operation aborted") falha.clear();
    }
    // A run without failure writes no row here.
    if (!falhou) return;
    const QString status = textoStatus(vStatusCode, acao == u"Envia");
    // On a send, a known status wins over the exception's text: 403 gives the internet-access
    // message, while 500 has no text here and keeps the exception's. With `envia` false the
    // exception's text stays whatever the status.
    if (envia && !status.isEmpty()) falha = status;
    if (!falha.isEmpty()) {
        vJsonRetorno = falha;
        exibirLog(falha, envia ? kVermelho : QColor(Qt::black));
    }
    // Written even when no text was produced. The load number, as whole digits, is the key of the
    // row.
    GravaLogMonitoramento(vRecurso, QStringLiteral("I"), vIdentificador, vJsonRetorno, vJsonEnvio,
                          QString::number(qint64(vSequencialRomaneio)), vStatusCode, vIdApi);
}

// The action word is compared as text in executa, and only "Envia" gives a 404 its own message;
// renaming it changes that.
void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(QObject*) {
    executa(QStringLiteral("Envia"), true, &TF_IntegracaoMonitoramentoViagens::OperacaoEnvia);
}
void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(QObject*) {
    executa(QStringLiteral("Resolve"), false, &TF_IntegracaoMonitoramentoViagens::OperacaoResolve);
}
void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(QObject*) {
    // Any answer but yes leaves before executa, so nothing is cleared, sent or logged.
    if (ui::Dialogs::messageDlg(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    executa(QStringLiteral("Cancela"), false, &TF_IntegracaoMonitoramentoViagens::OperacaoCancela);
}
void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(QObject*) {
    // Counts as a send, so failures show in red and known statuses replace the exception's text,
    // apart from 404, which needs the action "Envia".
    executa(QStringLiteral("Envia Carga"), true, &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga);
}
void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(QObject*) {
    // Not marked as a send: an exception keeps its own text and shows in black.
    executa(QStringLiteral("Envia Pedido"), false, &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido);
}
void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(QObject*) {
    executa(QStringLiteral("Processa Retorno"), false, &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno);
}
void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(QObject*) {
    executa(QStringLiteral("Cancela Rota"), false, &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas);
}

// Returns the window with its keys set but not yet shown; FormShow then reads by these keys, so
// they must not be changed later without running it again.
ui::Form* CriaJanelaMonitoramentoViagens(QWidget* owner, double empresa, double romaneio, bool formaFaturamento) {
    auto* janela = new TF_IntegracaoMonitoramentoViagens(owner);
    janela->vCodigoEmpresa = int(empresa);
    janela->vSequencialRomaneio = romaneio;
    if (formaFaturamento) {
        janela->vForm = QStringLiteral("Faturamento");
        // Without Resolve its place at 81 would stay empty, so Cancela moves there from 162,
        // keeping its height.
        janela->btnCorrige->hide();
        janela->btnCancela->move(81, janela->btnCancela->y());
    }
    return janela;
}

// Sends a trip with a window that is built on the stack and not shown, so FormShow and the click
// are called by hand, in that order and after the keys. executa handles exceptions of the send,
// but one raised while FormShow opens the queries reaches the caller.
bool IntegraViagemSemJanela(QWidget* owner, double empresa, double romaneio, QString& retorno,
                            const ExibirLog& exibirLogGerenciador) {
    TF_IntegracaoMonitoramentoViagens janela(owner);
    // Events are processed while lines are logged, so the owner may be destroyed during the run;
    // the QPointer then turns null, where a plain pointer would dangle.
    QPointer<QWidget> gerenciador(owner);
    if (exibirLogGerenciador)
        janela.logGerenciador = [gerenciador, exibirLogGerenciador](const QString& texto, const QColor& cor) {
            // Returning false sends the line to the hidden window's own pane, so it ends up in
            // `retorno`.
            if (!gerenciador || !gerenciador->isVisible()) return false;
            exibirLogGerenciador(texto, cor);
            return true;
        };
    janela.vCodigoEmpresa = int(empresa);
    janela.vSequencialRomaneio = romaneio;
    janela.FormShow(nullptr);
    janela.btn_EnviaClick(nullptr);
    // Holds the lines the pane received; those the manager's log took are not among them.
    retorno = janela.memoRetorno->toPlainText();
    // The result comes from the flag of a completed send, not from the text, so an empty `retorno`
    // does not mean failure.
    return janela.vViagemFaturada == 1;
}

} // namespace zelta::monitoramento
