#include "billing/U_Faturamento_Integracoes.h"
#include "frame/Indisponivel.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace zelta {

namespace {

// The load's valid invoices with their customer and destination.
const char* const kSqlNotasRomaneio = R"(SELECT /*PRG# 4405*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.VALOR_TOTAL,
       NVL(C.RAZAO_SOCIAL, C.NOME) RAZAO_SOCIAL, C.CIDADE, C.UF, NF.CHAVE_ACESSO
  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIN.CLIENTE C, ZELTA_NFE.NOTA_FISCAL NF
 WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NS.SITUACAO NOT IN ('C', 'R')
   AND C.CODIGO_CLIENTE (+) = NS.CODIGO_CLIENTE AND NF.ID_NOTA_FISCAL (+) = NS.ID_NOTA_FISCAL
 ORDER BY NS.NOTA_SAIDA)";

void formataValor(db::DataSet& ds) {
    if (db::Field* f = ds.findField(QStringLiteral("VALOR_TOTAL"))) ui::setValueKind(*f, ui::ValueKind::Money);
}

ui::DataGrid* gradeNotas(QWidget* pai, db::DataSource* fonte) {
    auto* g = new ui::DataGrid(QStringLiteral("grdNotas"), pai);
    g->setReadOnly(true);
    g->setDataSource(fonte);
    g->addColumn(QStringLiteral("colNota"), QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 80);
    g->addColumn(QStringLiteral("colSerie"), QStringLiteral("SERIE"), QStringLiteral("Série"), 45);
    g->addColumn(QStringLiteral("colCliente"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cliente"), 220);
    g->addColumn(QStringLiteral("colCidade"), QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 130);
    g->addColumn(QStringLiteral("colUF"), QStringLiteral("UF"), QStringLiteral("UF"), 35);
    g->addColumn(QStringLiteral("colValor"), QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor"), 90);
    g->addColumn(QStringLiteral("colChave"), QStringLiteral("CHAVE_ACESSO"), QStringLiteral("Chave de Acesso"), 300);
    return g;
}

void indisponivel(QObject*) {
    AvisaIndisponivel(QStringLiteral("Operação ainda não disponível nesta versão do sistema."));
}

QLabel* rotulo(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// --- Trip monitoring --------------------------------------------------------------------------

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QWidget* owner)
    : TF_Single_Form(owner), Q_Romaneio(DataBaseName(), QStringLiteral("Q_Romaneio")),
      Q_Notas(DataBaseName(), QStringLiteral("Q_Notas")) {
    setObjectName(QStringLiteral("F_IntegracaoMonitoramentoViagens"));
    setCaption(QStringLiteral("Integração Monioramento de Viagem"));
    btn_Envia = AdicionaBotao(QStringLiteral("btn_Envia"), QStringLiteral("Envia"), QStringLiteral("Enviar a viagem do romaneio"));
    btnCorrige = AdicionaBotao(QStringLiteral("btnCorrige"), QStringLiteral("Corrige"), QStringLiteral("Corrigir a viagem enviada"));
    btnCancela = AdicionaBotao(QStringLiteral("btnCancela"), QStringLiteral("Cancela"), QStringLiteral("Cancelar a viagem enviada"));
    ui::bindClick(btn_Envia, this, &TF_IntegracaoMonitoramentoViagens::btn_EnviaClick);
    ui::bindClick(btnCorrige, this, indisponivel);
    ui::bindClick(btnCancela, this, indisponivel);

    Q_Romaneio.sql().setText(QStringLiteral(
        "SELECT /*PRG# 4405*/ R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO, R.UF_PLACA, R.STATUS_MONITORAMENTO, "
        "       R.ID_VIAGEM_MONITORAMENTO, T.NOME TRANSPORTADORA, M.NOME MOTORISTA "
        "  FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.TRANSPORTADORA T, ZELTA_RH.FUNCIONARIO M "
        " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND T.CODIGO_TRANSPORTADORA (+) = R.SEQUENCIAL_TRANSPORTADORA "
        "   AND M.CODIGO_FUNCIONARIO (+) = R.CODIGO_MOTORISTA"));
    Q_Notas.sql().setText(QString::fromLatin1(kSqlNotasRomaneio));
    Q_Notas.afterOpen = formataValor;
    lblRomaneio = rotulo("lblRomaneio", this);
    lblVeiculo = rotulo("lblVeiculo", this);
    lblSituacao = rotulo("lblSituacao", this);
    for (QLabel* l : {lblRomaneio, lblVeiculo, lblSituacao}) ClientLayout()->addWidget(l);
    grdNotas = gradeNotas(this, &DS_Notas);
    ClientLayout()->addWidget(grdNotas, 1);
    memoRetorno = new QPlainTextEdit(this);
    memoRetorno->setObjectName(QStringLiteral("memoRetorno"));
    memoRetorno->setReadOnly(true);
    memoRetorno->setMaximumHeight(90);
    ClientLayout()->addWidget(memoRetorno);
    resize(860, 460);
    fireCreate();
}

void TF_IntegracaoMonitoramentoViagens::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    vLayoutIntegracao = db::Query::scalar(QStringLiteral("SELECT /*PRG# 4405*/ LAYOUT_INTEGRACAO FROM ZELTA_VEN.PARAMETROS "
                                                         " WHERE CODIGO_EMPRESA = :EMPRESA"),
                                          {{QStringLiteral("EMPRESA"), vCodigoEmpresa}})
                            .toString();
    const db::Query::Binds binds{{QStringLiteral("ROMANEIO"), vSequencialRomaneio}};
    Q_Romaneio.close();
    Q_Romaneio.open(binds);
    Q_Notas.close();
    Q_Notas.open(binds);
    auto campo = [this](const char* nome) { return Q_Romaneio.fieldByName(nome).asString(); };
    lblRomaneio->setText(QStringLiteral("Romaneio: %1    Transportadora: %2")
                             .arg(qint64(vSequencialRomaneio))
                             .arg(Q_Romaneio.isEmpty() ? QString() : campo("TRANSPORTADORA")));
    lblVeiculo->setText(Q_Romaneio.isEmpty() ? QString()
                                             : QStringLiteral("Placa: %1 - %2    Motorista: %3")
                                                   .arg(campo("PLACA_VEICULO"), campo("UF_PLACA"), campo("MOTORISTA")));
    const QString situacao = Q_Romaneio.isEmpty() ? QString() : campo("STATUS_MONITORAMENTO");
    lblSituacao->setText(QStringLiteral("Layout de integração: %1    Situação da viagem: %2")
                             .arg(vLayoutIntegracao, situacao.isEmpty() || situacao == QLatin1String("0") ? QStringLiteral("Pendente")
                                                                                                          : situacao));
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(QObject* sender) {
    // The monitoring services' clients come with the integration layer.
    memoRetorno->appendPlainText(QStringLiteral("Romaneio %1: envio da viagem não disponível nesta versão do sistema.")
                                     .arg(qint64(vSequencialRomaneio)));
    vViagemFaturada = 0;
    indisponivel(sender);
}

} // namespace zelta
