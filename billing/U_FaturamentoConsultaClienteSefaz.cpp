#include "billing/U_FaturamentoConsultaClienteSefaz.h"
#include "billing/U_ExpedicaoLogin.h"

#include "frame/U_ConsultaCadastroSefaz.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextEdit>

namespace zelta {

namespace {

// Orders to check: each order's own customer when its category asks for the
// registry check, and its consignee when the category makes consignment
// notes. %1 selects the loads, %2 the shipping place, %3 is what a category
// that does not say about consignment notes counts as, %4 adds the orders not
// on the load yet (with no load of their own, they pass the load's conditions).
const char* const kPedidosConsulta =
    R"(SELECT /*PRG #9001*/ C.SEQUENCIAL_PEDIDO, C.TIPO_CONSULTA, C.CODIGO_EMPRESA, C.CODIGO_CLIENTE,
       C.CGC, C.UF, C.TIPO_PESSOA, C.NOME_FANTAZIA, COUNT(1) OVER() TOTAL
  FROM (SELECT /*PRG #9001*/ PD.SEQUENCIAL_PEDIDO, 1 TIPO_CONSULTA, PD.CODIGO_EMPRESA, CL.CODIGO_CLIENTE, CL.CGC, CL.UF,
               CL.TIPO_PESSOA, RPAD(NVL(CL.NOME_FANTAZIA, ' '), 22) NOME_FANTAZIA
          FROM ZELTA_VEN.PEDIDO PD, ZELTA_VEN.ROMANEIO RO, ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_FIN.CLIENTE CL
         WHERE RO.SEQUENCIAL_ROMANEIO (+) = PD.SEQUENCIAL_ROMANEIO
           AND (%1%4)%2
           AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO
           AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1
           AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE
        UNION
        SELECT /*PRG #9001*/ PD.SEQUENCIAL_PEDIDO, 2 TIPO_CONSULTA, PD.CODIGO_EMPRESA, CL.CODIGO_CLIENTE, CL.CGC, CL.UF,
               CL.TIPO_PESSOA, RPAD(NVL(CL.NOME_FANTAZIA, ' '), 22) NOME_FANTAZIA
          FROM ZELTA_VEN.PEDIDO PD, ZELTA_VEN.ROMANEIO RO, ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_FIN.CLIENTE CL
         WHERE RO.SEQUENCIAL_ROMANEIO (+) = PD.SEQUENCIAL_ROMANEIO
           AND (%1%4)%2
           AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO
           AND NVL(CP.GERAR_NOTA_REMESSA, %3) = 1
           AND PD.CODIGO_CLIENTE_REMESSA IS NOT NULL
           AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE_REMESSA) C
 ORDER BY C.SEQUENCIAL_PEDIDO, C.TIPO_CONSULTA)";

const QString kMoldura = QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString kCabecalho = QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");
const QString kHistoricoConsulta = QStringLiteral("Consulta Automática Sefaz");
const QString kHistoricoSemConexao = QStringLiteral(
    "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.");

const QColor kPreto(Qt::black);
const QColor kVerde(0, 128, 0);
const QColor kVermelho(Qt::red);

// Results of the registry lookup besides its own 0, 1 and -1.
constexpr int kSemWebService = 2;
constexpr int kSemConexao = 9;

QString campo(const db::Query& q, const char* nome) { return q.fieldByName(nome).asString(); }
double numero(const db::Query& q, const char* nome) { return q.fieldByName(nome).asFloat(); }
QString inteiro(double v) { return QString::number(qint64(v)); }

// The lookup's "undecided" covers two cases a clerk must tell apart: the
// registry answered without finding the taxpayer (exempt from the state
// registration), or no answer came at all (manager or network down, an
// error reply), which is an order not consulted.
int resultadoConsulta(int resultado, const QString& resposta) {
    if (resultado == -1 && !resposta.contains(QStringLiteral("<cStat>"))) return kSemConexao;
    return resultado;
}

} // namespace

// Billing checks the load and its child loads, counts a category silent on
// consignment notes as making them, and records the customer's letter in the
// billing column.
const TF_FaturamentoConsultaClienteSefaz::Variante TF_FaturamentoConsultaClienteSefaz::kFaturamento{
    "NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = :ROMANEIO", "", 1, "SITUACAO_SEFAZ_FATURAMENTO",
    " HABILITADO      |     NAO    |", " NAO CONSULTADO |     NÃO     |"};

// Shipping checks the load alone, leaves out the orders of a mixed load that
// the other place ships, counts a silent category as making no consignment
// notes, and records the customer's letter in the shipping column.
const TF_FaturamentoConsultaClienteSefaz::Variante TF_FaturamentoConsultaClienteSefaz::kExpedicao{
    "PD.SEQUENCIAL_ROMANEIO = :ROMANEIO",
    "\n           AND (NVL(RO.LOCAL_EXPEDICAO, ' ') <> 'M' OR (RO.LOCAL_EXPEDICAO = 'M' AND PD.LOCAL_EXPEDICAO = 'L'))",
    0, "SITUACAO_SEFAZ_EXPEDICAO", " HABILITADO      |     NÃO    |", " NAO CONSULTADO  |     NÃO    |"};

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(QWidget* owner)
    : TF_FaturamentoConsultaClienteSefaz(owner, kFaturamento) {}

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(QWidget* owner, const Variante& variante)
    : TF_Single_Form5(owner), variante_(variante) {
    setObjectName(QStringLiteral("F_FaturamentoConsultaClienteSefaz"));
    setCaption(QStringLiteral("Consulta Cliente Sefaz"));
    auto* topo = new QHBoxLayout;
    lblConsultandoRomaneio = new QLabel(QStringLiteral("Consultando Romaneio..."), this);
    lblConsultandoRomaneio->setObjectName(QStringLiteral("lblConsultandoRomaneio"));
    barraProgressoConsulta = new QProgressBar(this);
    barraProgressoConsulta->setObjectName(QStringLiteral("barraProgressoConsulta"));
    barraProgressoConsulta->setTextVisible(false);
    topo->addWidget(lblConsultandoRomaneio);
    topo->addWidget(barraProgressoConsulta, 1);
    ClientLayout()->addLayout(topo);
    redtResultado = new QTextEdit(this);
    redtResultado->setObjectName(QStringLiteral("redtResultado"));
    redtResultado->setReadOnly(true);
    redtResultado->setLineWrapMode(QTextEdit::NoWrap);
    redtResultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    redtResultado->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ClientLayout()->addWidget(redtResultado, 1);
    F_SEFAZ = CriaConsultaSefaz(this);
    resize(640, 420);
    fireCreate();
}

TF_FaturamentoConsultaClienteSefaz::~TF_FaturamentoConsultaClienteSefaz() = default;

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner)
    : TF_FaturamentoConsultaClienteSefaz(owner, kExpedicao) {
    setObjectName(QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"));
}

void TF_FaturamentoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneioConsulta = romaneio;
    if (existePedidoComConsulta(romaneio)) {
        showModal();
        return;
    }
    bloqueado_ = false;
    qtdeNaoConsultado_ = 0;
}

void TF_FaturamentoConsultaClienteSefaz::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    limparResultado();
    consultou_ = false;
}

void TF_FaturamentoConsultaClienteSefaz::FormActivate(QObject* sender) {
    TF_Single_Form5::FormActivate(sender);
    if (consultou_) return;
    consultou_ = true;
    executaConsultaSefaz();
}

void TF_FaturamentoConsultaClienteSefaz::executaConsultaSefaz() { consultarClientesRomaneio(romaneioConsulta); }

void TF_FaturamentoConsultaClienteSefaz::limparResultado() {
    barraProgressoConsulta->setValue(0);
    lblConsultandoRomaneio->clear();
    redtResultado->clear();
}

bool TF_FaturamentoConsultaClienteSefaz::existePedidoComConsulta(double romaneio) {
    // A category that does not say counts as asking.
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #9001*/ SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) "
                                            "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.CATEGORIA_PEDIDO CP "
                                            " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                                            "   AND (P.SEQUENCIAL_ROMANEIO = :ROMANEIO") +
                                 eAIncluir("P") + u')',
                             {{QStringLiteral("ROMANEIO"), romaneio}}, 0)
               .toDouble() > 0;
}

QString TF_FaturamentoConsultaClienteSefaz::eAIncluir(const char* alias) const {
    if (aIncluir_.isEmpty()) return QString();
    QStringList numeros;
    for (qint64 pedido : aIncluir_) numeros << QString::number(pedido);
    return QStringLiteral(" OR %1.SEQUENCIAL_PEDIDO IN (%2)").arg(QString::fromLatin1(alias), numeros.join(u','));
}

QString TF_FaturamentoConsultaClienteSefaz::retornarTipoBloqueioCliente(double cliente) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #9001*/ H.TIPO FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H "
                                            " WHERE H.CODIGO_CLIENTE = :CLIENTE "
                                            " ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC"),
                             {{QStringLiteral("CLIENTE"), cliente}}, QStringLiteral("N"))
        .toString();
}

void TF_FaturamentoConsultaClienteSefaz::adicionarLinhaResultado(const QString& texto, const QColor& cor) {
    QTextCursor cursor(redtResultado->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(QFont::Normal);
    if (!redtResultado->document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(texto, formato);
    redtResultado->setTextCursor(cursor);
    redtResultado->ensureCursorVisible();
}

void TF_FaturamentoConsultaClienteSefaz::gravarOcorrenciaCliente(const QString& cnpj, const QString& historico,
                                                                 const QString& tipo, const QString& resposta,
                                                                 double cliente) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, "
        "       TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO) "
        "VALUES (ZELTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, :TIPO, 0, :HISTORICO, SYSDATE, USER, "
        "        :NOME_ARQUIVO, :ARQUIVO)"));
    q.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    q.paramByName(QStringLiteral("TIPO")).setAsString(tipo);
    q.paramByName(QStringLiteral("HISTORICO")).setAsString(historico);
    const bool comArquivo = !resposta.isEmpty();
    q.paramByName(QStringLiteral("NOME_ARQUIVO"))
        .setValue(comArquivo ? QVariant(cnpj + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                                        QStringLiteral(".xml"))
                             : QVariant());
    q.paramByName(QStringLiteral("ARQUIVO")).setValue(comArquivo ? QVariant(resposta) : QVariant());
    q.execSql();
}

void TF_FaturamentoConsultaClienteSefaz::gravarBloqueioCliente(double cliente) {
    db::Query q(DataBaseName());
    q.sql().setText(
        QStringLiteral("INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, "
                       "CODIGO_CLIENTE, USUARIO, "
                       "       TIPO_MOTIVO) "
                       "VALUES (ZELTA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA "
                       "SEFAZ', 'B', :CLIENTE, "
                       "        USER, 7)"));
    q.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    q.execSql();
}

void TF_FaturamentoConsultaClienteSefaz::atualizarSituacaoSefazPedido(const QString& situacao, int tipoConsulta,
                                                                      double pedido) {
    db::Query q(DataBaseName());
    const QString coluna = QString::fromLatin1(variante_.colunaSituacao);
    q.sql().setText(QStringLiteral("UPDATE /*PRG #9001*/ ZELTA_VEN.PEDIDO "
                                   "   SET %1 = DECODE(:TIPO, 1, :SITUACAO, %1), "
                                   "       SITUACAO_SEFAZ_REMESSA = DECODE(:TIPO, 2, :SITUACAO, SITUACAO_SEFAZ_REMESSA) "
                                   " WHERE SEQUENCIAL_PEDIDO = :PEDIDO")
                        .arg(coluna));
    q.paramByName(QStringLiteral("TIPO")).setValue(tipoConsulta);
    q.paramByName(QStringLiteral("SITUACAO")).setAsString(situacao);
    q.paramByName(QStringLiteral("PEDIDO")).setValue(pedido);
    q.execSql();
}

void TF_FaturamentoConsultaClienteSefaz::consultarClientesRomaneio(double romaneio) {
    bloqueado_ = false;
    qtdeNaoConsultado_ = 0;
    sMsg_.clear();
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kPedidosConsulta)
               .arg(QString::fromLatin1(variante_.romaneios), QString::fromLatin1(variante_.localExpedicao))
               .arg(variante_.geraRemessaPadrao)
               .arg(eAIncluir("PD")),
           {{QStringLiteral("ROMANEIO"), romaneio}});
    if (q.isEmpty()) {
        redtResultado->setPlainText(QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
        return;
    }
    barraProgressoConsulta->setMaximum(int(numero(q, "TOTAL")));
    lblConsultandoRomaneio->setText(QStringLiteral("Consultando o Romaneio... ") + inteiro(romaneio));
    adicionarLinhaResultado(kMoldura, kPreto);
    adicionarLinhaResultado(kCabecalho, kPreto);
    adicionarLinhaResultado(kMoldura, kPreto);
    auto bloqueia = [this](double cliente) {
        bloqueado_ = true;
        if (!sMsg_.isEmpty()) sMsg_ += QChar(u'\r');
        sMsg_ += inteiro(cliente);
    };
    for (q.first(); !q.eof(); q.next()) {
        barraProgressoConsulta->setValue(barraProgressoConsulta->value() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const double pedido = numero(q, "SEQUENCIAL_PEDIDO");
        const int tipo = int(numero(q, "TIPO_CONSULTA"));
        const double cliente = numero(q, "CODIGO_CLIENTE");
        const QString prefixo = QLatin1Char('|') + inteiro(pedido).rightJustified(8) + QLatin1Char('|') +
                                inteiro(cliente).rightJustified(8) + QLatin1Char('-') +
                                campo(q, "NOME_FANTAZIA").leftJustified(22, u' ', true) + QLatin1Char('|');
        if (retornarTipoBloqueioCliente(cliente) == u"B") {
            adicionarLinhaResultado(prefixo + QStringLiteral(" NAO CONSULTADO  |     SIM    |"), kVermelho);
            bloqueia(cliente);
            continue;
        }
        if (campo(q, "TIPO_PESSOA") != u"J") {
            atualizarSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
            adicionarLinhaResultado(prefixo + QString::fromUtf8(variante_.linhaPessoaFisica), kVerde);
            continue;
        }
        try {
            const QString cnpj = campo(q, "CGC");
            int resultado = kSemConexao;
            QString resposta;
            if (F_SEFAZ) {
                resultado = F_SEFAZ->ConsultaCNPJ(numero(q, "CODIGO_EMPRESA"), cnpj, campo(q, "UF"));
                resposta = F_SEFAZ->XMLCadastro();
                resultado = resultadoConsulta(resultado, resposta);
            }
            switch (resultado) {
            case 0:
                gravarOcorrenciaCliente(cnpj, kHistoricoConsulta, QStringLiteral("Z"), resposta, cliente);
                atualizarSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
                adicionarLinhaResultado(prefixo + QStringLiteral(" HABILITADO      |     NÃO    |"), kVerde);
                break;
            case 1:
                gravarOcorrenciaCliente(cnpj, kHistoricoConsulta, QStringLiteral("Z"), resposta, cliente);
                gravarBloqueioCliente(cliente);
                atualizarSituacaoSefazPedido(QStringLiteral("B"), tipo, pedido);
                adicionarLinhaResultado(prefixo + QStringLiteral(" BLOQUEADO       |     SIM    |"), kVermelho);
                bloqueia(cliente);
                break;
            case -1:
                gravarOcorrenciaCliente(cnpj, kHistoricoConsulta, QStringLiteral("Z"), resposta, cliente);
                atualizarSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
                adicionarLinhaResultado(prefixo + QStringLiteral(" ISENTO          |     NÃO    |"), kVerde);
                break;
            case kSemWebService:
                gravarOcorrenciaCliente(cnpj, kHistoricoConsulta, QStringLiteral("Z"), resposta, cliente);
                atualizarSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
                adicionarLinhaResultado(prefixo + QStringLiteral("UF sem Webservice|     NÃO    |"), kVerde);
                break;
            default:
                gravarOcorrenciaCliente(cnpj, kHistoricoSemConexao, QStringLiteral("Z"), resposta, cliente);
                atualizarSituacaoSefazPedido(QStringLiteral("N"), tipo, pedido);
                adicionarLinhaResultado(
                    prefixo + (resultado == kSemConexao ? QStringLiteral(" NAO CONSULTADO  |     NÃO    |")
                                                        : QString::fromUtf8(variante_.linhaOutroResultado)),
                    kPreto);
                qtdeNaoConsultado_ += 1;
                break;
            }
        } catch (const std::exception&) {
            // One customer's failure is shown on its line; the others are still checked.
            adicionarLinhaResultado(QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), kVermelho);
        }
    }
    adicionarLinhaResultado(kMoldura, kPreto);
}

bool TF_FaturamentoConsultaClienteSefaz::validarPedidosSemConsulta() {
    auto temDireito = [](const QString& usuario) {
        return db::Query::scalar(QStringLiteral("SELECT /*PRG #9001*/ NVL(LIBERA_PEDIDO_SEM_SINTEGRA, 0) "
                                                "  FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = TRIM(:USUARIO)"),
                                 {{QStringLiteral("USUARIO"), usuario}}, 0)
                   .toInt() == 1;
    };
    const QString semPermissao = QStringLiteral("Usuário sem permissão para Liberar Romaneio");
    if (!temDireito(UsuarioAtual())) {
        ui::Dialogs::messageDlg(semPermissao, ui::mtWarning, ui::mbOK);
        return false;
    }
    auto* login = new TF_ExpedicaoLogin(this);
    const auto libera = qScopeGuard([login] { login->free(); });
    try {
        login->showModal();
    } catch (const std::exception&) {
        // A login that could not be shown releases nothing.
        return false;
    }
    if (!login->Conectou) return false;
    // Whoever confirms must hold the right too, not only the session's user.
    if (!temDireito(login->Current_User)) {
        ui::Dialogs::messageDlg(semPermissao, ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

} // namespace zelta
