// Billing window, bank slips and trade bills of a range of loads: the range
// dialog, the slips by the bank's dot-matrix layout or on plain paper through
// the bank-slip engine, and the trade bills through the configured layout.
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_p.h"

#include "bankslip/qsCobranca.h"
#include "billing/BoletoFaturamento.h"
#include "billing/OrdemCarregamento.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "layouts/ChamadaLayout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_Faturamento_Impressao_Parametros.h"
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <initializer_list>
#include <memory>
#include <set>

namespace zelta {

using namespace faturamento;

namespace {

const QString kSemBoletos = QStringLiteral("Não há boletos a serem impressos para este banco!");

QString lista(const QList<double>& ids) {
    QStringList textos;
    for (double id : ids) textos << QString::number(qint64(id));
    return textos.join(u',');
}

} // namespace

bool TF_Faturamento::AcabouFaixaNN(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente) {
    return zelta::AcabouFaixaNN(CodigoBanco, SeqContaCorrente);
}

bool TF_Faturamento::PedeFaixaRomaneios(bool controlesBoleto, double& inicial, double& final) {
    // The dialog created with the window; a new one should it be gone.
    if (!F_Faturamento_Impressao_Parametros)
        F_Faturamento_Impressao_Parametros = new TF_Faturamento_Impressao_Parametros(this);
    TF_Faturamento_Impressao_Parametros* faixa = F_Faturamento_Impressao_Parametros;
    for (QWidget* w : std::initializer_list<QWidget*>{faixa->boleto_1, faixa->boleto_2, faixa->Label6, faixa->Label3,
                                                      faixa->Label4, faixa->CurrencyEdit1, faixa->Label5,
                                                      faixa->b_banco, faixa->rgTipoImpressao})
        if (w) w->setVisible(controlesBoleto);
    if (faixa->showModal() != ui::mrOk) return false;
    inicial = double(faixa->RomaneioInicial());
    final = double(faixa->RomaneioFinal());
    return true;
}

void TF_Faturamento::b_imprime_boletoClick(QObject*) {
    Timer1->setEnabled(false);
    double inicial = 0, final = 0;
    if (!PedeFaixaRomaneios(true, inicial, final)) {
        ReativaTimer();
        return;
    }
    TF_Faturamento_Impressao_Parametros* faixa = F_Faturamento_Impressao_Parametros;
    const QList<double> notas = ordem_carregamento::NotasFaixa(DataBaseName(), inicial, final);
    if (notas.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há boletos a serem impressos !"), ui::mtInformation, ui::mbOK);
        return;
    }
    const QDate base = faixa->ZozazoDateTimeEdit1->isEmpty() ? DataHoraServidor().date() : faixa->ZozazoDateTimeEdit1->date();
    if (faixa->Metodo_Impressao == QLatin1String("M")) {
        ImprimeBoletosMatricial(lista(notas), faixa->Banco, QDateTime(base, QTime(0, 0)), qint64(faixa->boleto_1->value()));
        ReativaTimer();
        return;
    }
    if (ImprimeBoletosLaser(notas, faixa->Banco, base)) ReativaTimer();
}

void TF_Faturamento::ImprimeBoletosMatricial(const QString& notas, double banco, const QVariant& dataBase,
                                             qint64 primeiroBoleto) {
    if (sql_impressao_boleto.isEmpty()) sql_impressao_boleto = SqlImpressaoBoletoMatricial();
    db::Query& q = Q_Impressao_Boleto;
    q.close();
    q.sql().setText(sql_impressao_boleto);
    // The list holds only the ids read from the invoice table.
    q.sql().add(QStringLiteral("and nota_saida.sequencial_nota_saida in (") + notas + u')');
    q.sql().add(QStringLiteral("order by titulo_receber.numero_titulo"));
    q.paramByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO")).setValue(primeiroBoleto);
    q.paramByName(QStringLiteral("BANCO")).setValue(banco);
    q.paramByName(QStringLiteral("DATA_BASE")).setValue(dataBase);
    q.open();
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(kSemBoletos, ui::mtError, ui::mbOK);
        zelta::abort();
    }
    // The layout is the first title's bank's.
    try {
        const QString nome =
            db::Query::scalar(QStringLiteral("select /*PRG# 4405*/ B.PROCEDURE_IMPRIME_BOLETO "
                                             "  from ZELTA_FIN.BANCO B, ZELTA_FIN.TITULO_RECEBER T "
                                             " where T.SEQUENCIAL_TITULO_RECEBER = :TITULO "
                                             "   and B.CODIGO_BANCO = T.CODIGO_BANCO"),
                              {{QStringLiteral("TITULO"), q.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()}},
                              QString())
                .toString()
                .trimmed();
        if (nome.isEmpty()) throw ErroCarregandoDll("erro tratado");
        auto* layout = reinterpret_cast<LayoutBoletoMatricial>(EnderecoExportacao(nome));
        if (!layout) throw ErroCarregandoDll("erro tratado");
        layout(q, RDprint);
    } catch (const ErroCarregandoDll&) {
        ui::Dialogs::messageBox(QStringLiteral("Não foi possível executar a impressão de boletos do banco"),
                                QStringLiteral("Erro na impressão"), ui::MB_ICONWARNING);
    }
}

bool TF_Faturamento::ImprimeBoletosLaser(const QList<double>& notas, double banco, const QDate& dataBase) {
    // The engine's slip query reads the invoices under key 9; merchant and
    // distributed loads take the same statement, their titles being the invoices' own.
    LimpaClausulaIn(9);
    for (double n : notas) InsereClausulaIn(9, n);
    auto run = std::make_unique<TF_eDocImpressaoBoleto>(this);
    run->Metodo_Faturamento = Metodo_Faturamento;
    db::Query& q = run->Q_Impressao_Boleto_Laser;
    run->AbreConsultaBoleto(QStringLiteral("A"), 0, dataBase);
    const auto doBanco = [&] { return banco == 0 || q.fieldByName("CODIGO_BANCO").asFloat() == banco; };
    // In title-number order, as the slips go out.
    QList<int> linhas;
    for (int i = 0; i < q.rowCount(); ++i)
        if (q.atRow(i, doBanco)) linhas << i;
    std::stable_sort(linhas.begin(), linhas.end(), [&q](int a, int b) {
        const auto numero = [&q](int i) { return q.atRow(i, [&q] { return q.fieldByName("NUMERO_TITULO").asString(); }); };
        return numero(a) < numero(b);
    });
    if (linhas.isEmpty()) {
        ui::Dialogs::messageDlg(kSemBoletos, ui::mtError, ui::mbOK);
        return false;
    }
    // Every invoice of the run passes the homologation and authorisation gate, not only the first.
    std::set<qint64> vistas;
    for (int i : linhas) {
        const qint64 nota = q.atRow(i, [&q] { return qint64(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat()); });
        if (vistas.insert(nota).second && !PermiteImprimirBoletosNota(double(nota))) return false;
    }
    boleto_faturamento::Regras regras;
    regras.metodoFaturamento = Metodo_Faturamento;
    regras.calculoMora = LeConfiguracao(QStringLiteral("calculo_mora")).toString();
    regras.abatimentoNoBoleto = Q_Parametros.active() && Q_Parametros.fieldByName("DESCONTO_ABATIMENTO_BOLETO").asInteger() == 1;
    for (int i : linhas) {
        q.setRecNo(i + 1);
        const QVariant correspondente = q.fieldByName("BANCO_CORRESPONDENTE").value();
        const double bancoTitulo = q.fieldByName("CODIGO_BANCO").asFloat();
        const QVariant bancoFaixa = correspondente.isNull() ? QVariant(bancoTitulo) : correspondente;
        sequencial_conta = (correspondente.isNull() ? q.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT")
                                                    : q.fieldByName("SEQ_CONTA_CORRESPONDENTE"))
                               .asFloat();
        // An exhausted range stops the run before a number past its end is drawn.
        if (AcabouFaixaNN(bancoFaixa, sequencial_conta)) return false;
        run->AbreDadosCedente(q.fieldByName("EMPRESA_LOCAL").value());
        run->AbreAgenciaBoleto(q.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT").value(),
                               q.fieldByName("SEQ_CONTA_CORRESPONDENTE").value());
        const QString nossoNumero = run->GerarNossoNumero(q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
        run->AbreObservacaoBanco(correspondente.toString() == QLatin1String("320") ? QVariant(320) : QVariant(bancoTitulo),
                                 sequencial_conta);
        boleto_faturamento::Observacao obs;
        if (!run->Q_Observacao_Banco.isEmpty() && !run->Q_Observacao_Banco.fieldByName("OBSERVACAO_BOLETO").isNull())
            obs = boleto_faturamento::SubstituiObservacao(
                run->Q_Observacao_Banco.fieldByName("OBSERVACAO_BOLETO").asString(), q);
        ObservacaoValorAbatimento = obs.comAbatimento ? 1 : 0;
        run->Q_ParametrosFinanceiro.open(
            QStringLiteral("SELECT /*PRG# 4405*/ IMPRIME_COMPROVANTE_ENTREGA FROM ZELTA_FIN.PARAMETROS "
                           " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            {{QStringLiteral("CODIGO_EMPRESA"), q.fieldByName("CODIGO_EMPRESA").value()}});
        regras.comprovanteEntrega.reset();
        if (!run->Q_ParametrosFinanceiro.isEmpty())
            regras.comprovanteEntrega = run->Q_ParametrosFinanceiro.fieldByName("IMPRIME_COMPROVANTE_ENTREGA").asInteger() == 1;
        // A title component of its own: nothing of the previous title reaches this one.
        TqsTitulo titulo;
        boleto_faturamento::Preenche(titulo, q, run->Q_DadosCedente, run->Q_AgenciaBoleto, obs, nossoNumero, regras);
        if (ImprimeTitulo)
            ImprimeTitulo(titulo);
        else
            titulo.Imprimir();
    }
    return true;
}

void TF_Faturamento::b_imprime_duplicataClick(QObject*) {
    Timer1->setEnabled(false);
    double inicial = 0, final = 0;
    if (!PedeFaixaRomaneios(false, inicial, final)) {
        ReativaTimer();
        return;
    }
    const QList<double> notas = ordem_carregamento::NotasFaixa(DataBaseName(), inicial, final);
    if (!NotasFaturadas) NotasFaturadas = zelta::Application->createForm<TF_Nota_Faturada>();
    TF_Nota_Faturada* carregador = NotasFaturadas;
    carregador->clausula_in.clear();
    LimpaClausulaIn(1);
    carregador->clausula_in = lista(notas);
    for (double n : notas) InsereClausulaIn(1, n);
    if (notas.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há duplicatas a serem impressas !"), ui::mtInformation, ui::mbOK);
        return;
    }
    carregador->VerificouCondEspeciais = false;
    void* endereco = nullptr;
    try {
        endereco = layouts::EnderecoLayout(LeConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed());
    } catch (const layouts::ErroCarregandoDll&) {
        ui::Dialogs::messageDlg(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"),
                                ui::mtError, ui::mbOK);
        return;
    }
    F_Nota_Faturada = carregador;
    reinterpret_cast<LayoutNotaSaidaFn>(endereco)(&F_Nota_Faturada);
    ReativaTimer();
}

} // namespace zelta
