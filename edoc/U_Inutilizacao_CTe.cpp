#include "edoc/U_Inutilizacao_CTe.h"
#include "platform/db/GuardedWrite.h"
#include "platform/net/OwedCall.h"

#include <QRegularExpression>
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace zelta {

namespace {

// Shared by every instance: the last voiding's protocol and reply, and the
// chosen company's own carrier.
QString g_protocolo;
QString g_retorno;
double g_emitenteDefault = 0;

const char* const kSqlInutilizacoes = R"(SELECT ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO,
       USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT,
       SUBSTR(MOTIVO, 1, 250) MOTIVO_FORMATADO
  FROM ZELTA_FIS.CTE_INUTILIZACAO
 WHERE ID_ENTIDADE_EMIT = :ID_ENTIDADE_EMIT
   AND NUMERO_PROTOCOLO IS NOT NULL
 ORDER BY DATA_CRIACAO DESC, ID_CTE_INUTILIZACAO DESC)";

// Carriers that issue CT-e, by the entity's code.
const char* const kSqlEmitentePorCodigo = R"(SELECT E.ID_ENTIDADE, E.NOME
  FROM ZELTA_VEN.ENTIDADE E, ZELTA_VEN.TRANSPORTADORA T
 WHERE T.ID_ENTIDADE = E.ID_ENTIDADE
   AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1
   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE)";

const char* const kSqlEmitenteDaEmpresa = R"(SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE
  FROM ZELTA_VEN.ENTIDADE E, ZELTA_VEN.TRANSPORTADORA T, ZELTA_FIS.EMPRESA F
 WHERE T.ID_ENTIDADE = E.ID_ENTIDADE
   AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1
   AND F.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND ZELTA.SO_NUMERO(E.CPF_CNPJ) = ZELTA.SO_NUMERO(F.CGC))";

const char* const kSqlConfiguracao = R"(SELECT TO_CHAR(SYSDATE, 'YY') ANO, P.MENSAGEIRO, ZELTA.SO_NUMERO(EN.CPF_CNPJ) CNPJ
  FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E, ZELTA_VEN.ENTIDADE EN
 WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND EN.ID_ENTIDADE = :ID_ENTIDADE)";

const char* const kSqlInsere = R"(INSERT INTO ZELTA_FIS.CTE_INUTILIZACAO
  (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO,
   CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT)
VALUES
  (:ID_CTE_INUTILIZACAO, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO,
   :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :ID_ENTIDADE_EMIT))";

const QString kErroInutilizacao = QStringLiteral("Problemas ao inutilizar faixa de numeração!");

// Leaving the issuer box looks the carrier up; F3 opens the search.
class TeclasEmitente : public QObject {
public:
    explicit TeclasEmitente(TF_Inutilizacao_CTe* dono) : QObject(dono), dono_(dono) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) dono_->edtEmitenteExit();
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
            dono_->sbEmitenteClick();
            return true;
        }
        return false;
    }

private:
    TF_Inutilizacao_CTe* dono_;
};

} // namespace

void validaExceptionInutilizacaoCTe(const QString& resposta) {
    if (resposta.contains(QStringLiteral("|102|")) && !resposta.contains(QStringLiteral("EXCEPTION"))
        && !resposta.contains(QStringLiteral("REJEICAO"), Qt::CaseInsensitive))
        return;
    QString texto = resposta;
    for (int i = 0; i < 2; ++i) {
        const qsizetype virgula = texto.indexOf(u',');
        if (virgula < 0) break;
        texto = texto.mid(virgula + 1);
    }
    throw Exception(texto);
}

void TF_Inutilizacao_CTe::setarProtocolo(const QString& numero_protocolo) { g_protocolo = numero_protocolo; }
void TF_Inutilizacao_CTe::setarRetorno(const QString& retorno_edoc) { g_retorno = retorno_edoc; }
QString TF_Inutilizacao_CTe::ultimoProtocolo() { return g_protocolo; }
QString TF_Inutilizacao_CTe::ultimoRetorno() { return g_retorno; }
double TF_Inutilizacao_CTe::emitenteDefault() { return g_emitenteDefault; }

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(QWidget* owner) : TF_InutilizacaoFaixa(owner) {
    setObjectName(QStringLiteral("F_Inutilizacao_CTe"));
    setCaption(QStringLiteral("Inutilização CTe"));
    montaTela();
    fireCreate();
}

void TF_Inutilizacao_CTe::montaTela() {
    B_Grava->setToolTip(QStringLiteral("Inutiliza faixa de numeração"));

    QFormLayout* form = montaEntrada();
    QWidget* entrada = form->parentWidget();
    DBLookupComboBox1 = new QComboBox(entrada);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    form->addRow(QStringLiteral("Empresa"), DBLookupComboBox1);
    connect(DBLookupComboBox1, QOverload<int>::of(&QComboBox::activated), this, [this] { DBLookupComboBox1CloseUp(); });

    auto* linhaEmitente = new QHBoxLayout;
    edtEmitente = new QLineEdit(entrada);
    edtEmitente->setObjectName(QStringLiteral("edtEmitente"));
    edtEmitente->setValidator(new QIntValidator(0, 999999999, edtEmitente));
    edtEmitente->setMaximumWidth(100);
    edtEmitente->installEventFilter(new TeclasEmitente(this));
    connect(edtEmitente, &QLineEdit::returnPressed, this, [this] { edtEmitenteExit(); });
    sbEmitente = new ui::SpeedButton(QStringLiteral("sbEmitente"), QStringLiteral("..."), entrada,
                                     QStringLiteral("Pesquisa o emitente (F3)"));
    connect(sbEmitente, &QToolButton::clicked, this, [this] { sbEmitenteClick(); });
    lblEmitente = new QLabel(entrada);
    lblEmitente->setObjectName(QStringLiteral("lblEmitente"));
    lblEmitente->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    linhaEmitente->addWidget(edtEmitente);
    linhaEmitente->addWidget(sbEmitente);
    linhaEmitente->addWidget(lblEmitente, 1);
    form->addRow(QStringLiteral("Emitente"), linhaEmitente);
    montaFaixa(form, true);

    montaLista(colunasFaixa("MOTIVO_FORMATADO", 260), kSqlInutilizacoes);
    resize(900, 480);
}

void TF_Inutilizacao_CTe::abreEmpresas() {
    db::Query empresas(DataBaseName());
    empresas.open(QStringLiteral("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA E"
                                 " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ZELTA.EMPRESAS_PERMITIDAS)"));
    QList<QPair<QString, int>> linhas;
    for (empresas.first(); !empresas.eof(); empresas.next()) {
        const int codigo = int(empresas.fieldByName("CODIGO_EMPRESA").asInteger());
        linhas.append({QStringLiteral("(%1) %2").arg(codigo, 2, 10, QLatin1Char('0'))
                           .arg(empresas.fieldByName("RAZAO_SOCIAL").asString()),
                       codigo});
    }
    std::sort(linhas.begin(), linhas.end());
    DBLookupComboBox1->clear();
    for (const auto& l : linhas) DBLookupComboBox1->addItem(l.first, l.second);
    int inicial = codigoEmpresa;
    if (inicial <= 0)
        if (auto* janela = qobject_cast<TF_eDoc*>(parentWidget())) inicial = janela->codigoEmpresaJanela();
    if (inicial <= 0) inicial = EmpresaAtual();
    // A company outside the permitted list is still the one the caller works on.
    if (DBLookupComboBox1->findData(inicial) < 0) {
        const QString razao = db::Query::scalar(
            QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
            {{QStringLiteral("E"), inicial}}).toString();
        DBLookupComboBox1->addItem(QStringLiteral("(%1) %2").arg(inicial, 2, 10, QLatin1Char('0')).arg(razao), inicial);
    }
    const int atual = DBLookupComboBox1->findData(inicial);
    DBLookupComboBox1->setCurrentIndex(atual < 0 ? 0 : atual);
}

int TF_Inutilizacao_CTe::empresaEscolhida() const {
    const QVariant v = DBLookupComboBox1->currentData();
    return v.isValid() ? v.toInt() : EmpresaAtual();
}

void TF_Inutilizacao_CTe::FormShow(QObject* sender) {
    TF_InutilizacaoFaixa::FormShow(sender);
    abreEmpresas();
    limpaFaixa();
    if (vEmitente <= 0) {
        setarEmitenteDefault();
    } else {
        edtEmitente->setText(QString::number(qint64(vEmitente)));
        edtEmitenteExit();
        edtSerie->setFocus();
    }
    atualizaGrid();
}

void TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp() {
    atualizaGrid();
    setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::setarEmitenteDefault() {
    g_emitenteDefault = 0;
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlEmitenteDaEmpresa), {{QStringLiteral("CODIGO_EMPRESA"), empresaEscolhida()}});
    if (q.isEmpty()) return;
    idEntidadeEmit_ = q.fieldByName("ID_ENTIDADE").asFloat();
    g_emitenteDefault = idEntidadeEmit_;
    if (edtEmitente->text().toLongLong() == 0)
        edtEmitente->setText(q.fieldByName("CODIGO_ENTIDADE").asString());
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::edtEmitenteExit() {
    const qint64 codigo = edtEmitente->text().toLongLong();
    idEntidadeEmit_ = 0;
    lblEmitente->clear();
    if (codigo != 0) {
        db::Query q(DataBaseName());
        q.open(QString::fromUtf8(kSqlEmitentePorCodigo), {{QStringLiteral("CODIGO_ENTIDADE"), codigo}});
        if (!q.isEmpty()) {
            idEntidadeEmit_ = q.fieldByName("ID_ENTIDADE").asFloat();
            lblEmitente->setText(q.fieldByName("NOME").asString());
        }
    }
    atualizaGrid();
}

void TF_Inutilizacao_CTe::sbEmitenteClick() {
    edtEmitente->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Emitente\", E.NOME \"Razão Social\", E.ID_ENTIDADE"
                       "  FROM ZELTA_VEN.ENTIDADE E, ZELTA_VEN.TRANSPORTADORA T"
                       " WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1"),
        3, 2, 3, pgWordSearch, QStringLiteral("E.NOME"));
    if (id.isValid() && !id.isNull()) {
        const QVariant codigo = db::Query::scalar(
            QStringLiteral("SELECT CODIGO_ENTIDADE FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"),
            {{QStringLiteral("ID"), id}});
        edtEmitente->setText(codigo.toString());
    }
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::atualizaGrid() {
    Q_Inutilizacoes.open({{QStringLiteral("ID_ENTIDADE_EMIT"), idEntidadeEmit_ > 0 ? QVariant(idEntidadeEmit_) : QVariant()}});
}

void TF_Inutilizacao_CTe::inutiliza() {
    if (!validaFaixa({{idEntidadeEmit_ <= 0, QStringLiteral("O Emitente deve ser preenchido!"), ui::mtError}})) return;
    enviarInutilizacaoCTe(edtFaixaInicial->text().trimmed(), edtFaixaFinal->text().trimmed(), empresaEscolhida(),
                          edtSerie->text().trimmed(), edtMotivo->text());
}

void TF_Inutilizacao_CTe::enviarInutilizacaoCTe(const QString& numeroInicial, const QString& numeroFinal, int empresa,
                                                const QString& serie, const QString& motivo) {
    try {
        db::Query config(DataBaseName());
        config.open(QString::fromUtf8(kSqlConfiguracao),
                    {{QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("ID_ENTIDADE"), idEntidadeEmit_}});
        if (config.isEmpty())
            throw Exception(QStringLiteral("Parâmetros não cadastrados para empresa %1! Por Favor verifique!").arg(empresa));
        // The messenger mode is the company's: only the manager service still voids CT-e numbers.
        if (config.fieldByName("MENSAGEIRO").asString() != u"M")
            throw Exception(QStringLiteral(
                "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
                "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001"));
        const QString ano = QString::number(config.fieldByName("ANO").asString().toInt());
        const QString cnpj = config.fieldByName("CNPJ").asString();
        TConexaoManagerEdoc conexao;
        // Settings missing were shown by the connection; nothing is sent.
        if (!conexao.configurarConexaoManager(empresa, cnpj)) return;
        serverUrl_ = conexao.ServerURL();
        // The range's row, without a protocol (the list shows none such), is
        // committed before the call and settled by the reply; a try whose
        // reply was lost left it, and the same range asked again settles it.
        const QVariant pendente = db::Query::scalar(
            QStringLiteral("SELECT MIN(ID_CTE_INUTILIZACAO) FROM ZELTA_FIS.CTE_INUTILIZACAO WHERE ID_ENTIDADE_EMIT = :E "
                           "AND SERIE = :S AND NUMERO_INICIAL = :I AND NUMERO_FINAL = :F AND NUMERO_PROTOCOLO IS NULL"),
            {{QStringLiteral("E"), idEntidadeEmit_}, {QStringLiteral("S"), serie.toLongLong()},
             {QStringLiteral("I"), numeroInicial.toLongLong()}, {QStringLiteral("F"), numeroFinal.toLongLong()}});
        const double id = pendente.isNull() ? ProximoValorSequence(QStringLiteral("ZELTA_FIS.SQ_CTE_INUTILIZACAO"))
                                            : pendente.toDouble();
        QString resposta, recusa, protocolo, mensagem;
        net::OwedCall passos;
        passos.subject = QStringLiteral("O pedido de inutilização da faixa %1 a %2").arg(numeroInicial, numeroFinal);
        passos.databaseName = DataBaseName();
        passos.mark = [&] {
            if (pendente.isNull()) gravaLinha(id, serie, numeroInicial, numeroFinal, motivo, empresa);
        };
        passos.unmark = [&] { apagaLinha(id); };
        passos.call = [&] {
            resposta = conexao.post(TConexaoManagerEdoc::caminho(QStringLiteral("cte"), QStringLiteral("inutiliza")),
                                    {{QStringLiteral("Ano"), ano},
                                     {QStringLiteral("cnpj"), cnpj},
                                     {QStringLiteral("Serie"), serie},
                                     {QStringLiteral("CTIni"), numeroInicial},
                                     {QStringLiteral("CTFin"), numeroFinal},
                                     {QStringLiteral("Justificativa"), motivo}});
        };
        passos.record = [&] {
            try {
                validaExceptionInutilizacaoCTe(resposta);
            } catch (const Exception& e) {
                const bool jaInutilizada = !pendente.isNull() && (resposta.contains(QStringLiteral("256")) ||
                                                                 resposta.contains(QStringLiteral("|563|")));
                if (!jaInutilizada) {
                    // Refused: the authority holds nothing of the range.
                    recusa = e.message();
                    apagaLinha(id);
                    return;
                }
                mensagem = QStringLiteral("A faixa já estava inutilizada na SEFAZ por um pedido anterior cuja resposta "
                                          "não chegou: registrada.");
            }
            QString texto = resposta.trimmed();
            texto.replace(u'|', u' ').replace(u';', u' ');
            const QStringList palavras = texto.split(u' ', Qt::SkipEmptyParts);
            protocolo = palavras.value(0);
            // A refusal as void already carries no protocol of its own.
            if (!mensagem.isEmpty() && !QRegularExpression(QStringLiteral("^\\d{15}$")).match(protocolo).hasMatch())
                protocolo = QStringLiteral("cStat 256");
            if (mensagem.isEmpty()) mensagem = palavras.mid(2).join(u' ');
            db::Query grava(DataBaseName());
            grava.sql().setText(QStringLiteral("UPDATE ZELTA_FIS.CTE_INUTILIZACAO SET NUMERO_PROTOCOLO = :P "
                                               "WHERE ID_CTE_INUTILIZACAO = :ID AND NUMERO_PROTOCOLO IS NULL"));
            grava.paramByName(QStringLiteral("P")).setValue(protocolo);
            grava.paramByName(QStringLiteral("ID")).setValue(id);
            grava.execSql();
            db::requireWritten(grava,
                               QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_INUTILIZACAO WHERE ID_CTE_INUTILIZACAO = :ID"),
                               {{QStringLiteral("ID"), id}});
        };
        net::callOwed(passos);
        if (!recusa.isEmpty()) throw Exception(recusa);
        setarProtocolo(protocolo);
        setarRetorno(mensagem);
        ui::Dialogs::messageDlg(mensagem.isEmpty() ? QStringLiteral("Faixa inutilizada. Protocolo: ") + protocolo : mensagem,
                                ui::mtInformation, ui::mbOK);
        limpaFaixa();
        atualizaGrid();
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(kErroInutilizacao + u'\r' + TraduzMensagemErro(ui::exceptionMessage(e)), ui::mtError, ui::mbOK);
    }
}

// The range's row before the call: the mark of what the authority is asked to void.
void TF_Inutilizacao_CTe::gravaLinha(double id, const QString& serie, const QString& numeroInicial,
                                     const QString& numeroFinal, const QString& motivo, int empresa) {
    db::Query insere(DataBaseName());
    insere.sql().setLines(QString::fromUtf8(kSqlInsere).split(u'\n'));
    insere.paramByName(QStringLiteral("ID_CTE_INUTILIZACAO")).setValue(id);
    insere.paramByName(QStringLiteral("SERIE")).setValue(serie.toLongLong());
    insere.paramByName(QStringLiteral("NUMERO_INICIAL")).setValue(numeroInicial.toLongLong());
    insere.paramByName(QStringLiteral("NUMERO_FINAL")).setValue(numeroFinal.toLongLong());
    insere.paramByName(QStringLiteral("MOTIVO")).setValue(motivo);
    insere.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    insere.paramByName(QStringLiteral("NUMERO_PROTOCOLO")).setValue(QVariant());
    insere.paramByName(QStringLiteral("ID_ENTIDADE_EMIT")).setValue(idEntidadeEmit_);
    insere.execSql();
}

void TF_Inutilizacao_CTe::apagaLinha(double id) {
    db::Query apaga(DataBaseName());
    apaga.sql().setText(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_INUTILIZACAO WHERE ID_CTE_INUTILIZACAO = :ID "
                                       "AND NUMERO_PROTOCOLO IS NULL"));
    apaga.paramByName(QStringLiteral("ID")).setValue(id);
    apaga.execSql();
}

void InstalaInutilizacaoCTe(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Inutiliza, [](TF_eDoc& j, db::Query&) {
        TF_Inutilizacao_CTe dialogo(&j);
        dialogo.showModal();
    });
}

} // namespace zelta
