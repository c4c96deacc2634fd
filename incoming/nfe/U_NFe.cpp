// The NF-e generation run: phases, emitter types, storage and batch file.
#include "incoming/nfe/U_NFe.h"

#include "frame/U_Texto.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "incoming/nfe/U_NFe_Consultas.h"
#include "incoming/nfe/U_NFe_Registro.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/print/Report.h"
#include "platform/print/DataPipeline.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace zelta {

using namespace nfe;

namespace {

constexpr int kClausulaNotas = 1;
constexpr int kClausulaNFe = 2;

// Runs a step; a failure becomes the step's message, a carriage return and the cause.
template <class F>
void etapa(const QString& mensagem, F&& passo) {
    try {
        passo();
    } catch (const db::DatabaseError& e) {
        // The server's own text, as the clerk reads it elsewhere.
        throw Exception(mensagem + u'\r' + TraduzMensagemErro(e.message()));
    } catch (const Exception& e) {
        throw Exception(mensagem + u'\r' + e.message());
    }
}

// The characters a file name cannot carry.
QString semCaracteresDeArquivo(QString texto) {
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    texto.removeIf([](QChar c) { return proibidos.contains(c); });
    return texto;
}

QString semDecimais(double numero) { return QString::number(qint64(numero)); }

} // namespace

struct TF_NFe::Parametros {
    QString pasta;
    int ambiente = 0;
    QString ip;
    QString porta;
    int tipoEmissor = 0;
    int imprimeConferencia = 0;
};

TF_NFe::TF_NFe(QWidget* owner)
    : ui::Form(owner),
      Q_NF(DataBaseName(), QStringLiteral("Q_NF")),
      Q_NFItem(DataBaseName(), QStringLiteral("Q_NFItem")),
      Q_Titulo(DataBaseName(), QStringLiteral("Q_Titulo")),
      Q_infCpl(DataBaseName(), QStringLiteral("Q_infCpl")),
      Q_Relatorio(DataBaseName(), QStringLiteral("Q_Relatorio")),
      Q_RelatorioItens(DataBaseName(), QStringLiteral("Q_RelatorioItens")),
      Q_RelatorioFatura(DataBaseName(), QStringLiteral("Q_RelatorioFatura")) {
    setObjectName(QStringLiteral("F_NFe"));
    setCaption(QStringLiteral(" Nota Fiscal Eletrônica"));
    setCentered(true);
    resize(380, 130);
    auto* layout = new QVBoxLayout(this);
    Label_Busca = new QLabel(this);
    Label_Estrutura = new QLabel(QStringLiteral("Montando estrutura do arquivo NFe"), this);
    Label_Gravacao = new QLabel(QStringLiteral("Gravando arquivo NFe"), this);
    Gauge = new QProgressBar(this);
    for (QWidget* w : {static_cast<QWidget*>(Label_Busca), static_cast<QWidget*>(Label_Estrutura),
                       static_cast<QWidget*>(Label_Gravacao), static_cast<QWidget*>(Gauge)})
        layout->addWidget(w);
    Q_Relatorio.sql().setText(sqlRelatorio());
    Q_RelatorioItens.sql().setText(sqlRelatorioItens());
    Q_RelatorioFatura.sql().setText(sqlRelatorioFatura());
    Q_Titulo.sql().setText(sqlTitulos());
    Q_infCpl.sql().setText(sqlInformacoesComplementares());
    fireCreate();
}

TF_NFe::~TF_NFe() = default;

std::function<bool(const QUrl&)>& TF_NFe::abreNavegador() {
    static std::function<bool(const QUrl&)> abre = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return abre;
}

void TF_NFe::destaca(QLabel* rotulo, bool negrito) {
    QFont f = rotulo->font();
    f.setBold(negrito);
    rotulo->setFont(f);
    rotulo->setVisible(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_NFe::gerarNFe(const QList<qint64>& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor) {
    arquivoGerado_.clear();
    count = std::clamp(count, 0, int(nronf.size()));
    const QVariant empresa = EmpresaAtual();
    Parametros p;
    {
        db::Query q(DataBaseName());
        q.open(sqlParametrosNFe(), {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
        p.pasta = q.fieldByName("PASTA_DESTINO_NFE").asString();
        p.ambiente = int(q.fieldByName("IDENTIFICACAO_AMBIENTE_NFE").asInteger());
        p.ip = q.fieldByName("IP_NFE").asString();
        p.porta = q.fieldByName("PORTA_NFE").asString();
        p.tipoEmissor = int(q.fieldByName("TIPO_EMISSOR").asInteger());
        p.imprimeConferencia = int(q.fieldByName("IMPRIME_DANFE_CONFERENCIA").asInteger());
    }
    Gauge->setMaximum(std::max(count, 1));
    Gauge->setValue(0);
    Label_Busca->setText(count < 2 ? QStringLiteral("Buscando dados da Nota Fiscal") : QStringLiteral("Buscando dados das Notas Fiscais"));
    for (QLabel* l : {Label_Busca, Label_Estrutura, Label_Gravacao}) l->hide();

    // The conference report reads key 2; a run that fails midway leaves it
    // clear too, so a later report never shows a half run's notes.
    auto limpaChave2 = qScopeGuard([] { LimpaClausulaIn(kClausulaNFe); });

    // Found notes, for the report of those that got no record.
    TMnota encontradas;
    LimpaClausulaIn(kClausulaNotas);
    for (int i = 0; i < count; ++i) {
        InsereClausulaIn(kClausulaNotas, double(nronf[i]));
        db::Query cliente(DataBaseName());
        cliente.open(sqlClienteNota(), {{QStringLiteral("SEQUENCIAL_NOTA"), nronf[i]}});
        if (!cliente.isEmpty())
            encontradas.push_back({QString::number(nronf[i]), cliente.fieldByName("NOTA").asString(),
                                   cliente.fieldByName("SERIE").asString(),
                                   cliente.fieldByName("DESTINATARIO").asString()});
    }

    Q_NF.close();
    Q_NF.sql().setText(sqlNotaFaturamento());
    Q_NFItem.close();
    Q_NFItem.sql().setText(sqlItensFaturamento());

    destaca(Label_Busca, true);
    etapa(QStringLiteral(" - Erro ao selecionar os dados da(s) nota(s): "), [this] { Q_NF.open(); });

    QStringList processadas;
    qint64 menor = 999999999, maior = 0;
    QString lote;
    QString sufixoRomaneio;
    QString gerado; // what is said of the batch file once it is written
    if (!Q_NF.isEmpty()) {
        if (funcaoEmissor == 1) {
            show();
            destaca(Label_Busca, false);
            destaca(Label_Estrutura, true);
        }
        LimpaClausulaIn(kClausulaNFe);
        for (Q_NF.first(); !Q_NF.eof(); Q_NF.next()) {
            const QVariant idNfe = Q_NF.fieldByName("ID_NOTA_FISCAL").value();
            if (!idNfe.isNull()) InsereClausulaIn(kClausulaNFe, idNfe.toDouble());
            if (p.tipoEmissor == 1) continue;
            Gauge->setValue(Gauge->value() + 1);
            const qint64 sequencial = Q_NF.fieldByName("SEQUENCIAL_NOTA").asInteger();
            processadas << QString::number(sequencial);
            const QString adicional =
                textoAdicional(sequencial, Q_NF.fieldByName("CODIGO_EMPRESA").value(), tpnf);
            qint64 numero = Q_NF.fieldByName("nNF").asInteger();
            if (nfini > -1 && p.ambiente == 2) {
                numero = qint64(nfini);
                nfini += 1;
            }
            if (p.tipoEmissor != 2) continue;
            menor = std::min(menor, numero);
            maior = std::max(maior, numero);
            std::vector<LinhaNFe> itens, titulos;
            etapa(QStringLiteral(" - Erro ao selecionar os dados do(s) item(ns) da nota: "), [&] {
                Q_NFItem.open({{QStringLiteral("SEQUENCIAL_NOTA"), sequencial}});
                for (Q_NFItem.first(); !Q_NFItem.eof(); Q_NFItem.next()) itens.push_back(LinhaNFe::daConsulta(Q_NFItem));
            });
            etapa(QStringLiteral(" - Erro ao selecionar as informações do(s) título(s): "), [&] {
                Q_Titulo.open({{QStringLiteral("NFAT"), QString::number(numero)}, {QStringLiteral("SEQUENCIAL_NOTA"), sequencial}});
                for (Q_Titulo.first(); !Q_Titulo.eof(); Q_Titulo.next()) titulos.push_back(LinhaNFe::daConsulta(Q_Titulo));
            });
            const QString registro =
                RemoveAcentos(RegistroNFe(LinhaNFe::daConsulta(Q_NF), itens, titulos, numero, adicional));
            gravaArquivoTexto(sequencial, registro);
            lote += registro;
            sufixoRomaneio = QStringLiteral("(Romaneio_") + Q_NF.fieldByName("SEQUENCIAL_ROMANEIO").asString() + u')';
        }
        destaca(Label_Estrutura, false);
        destaca(Label_Gravacao, true);
        if (p.tipoEmissor == 2) {
            const QString nome = nomeArquivo(menor, maior, sufixoRomaneio);
            const QString caminho = QDir(p.pasta).filePath(nome);
            const QByteArray conteudo = ArquivoLoteNFe(int(processadas.size()), lote).toLatin1();
            // Without a folder the file would land wherever the program runs.
            const bool semPasta = p.pasta.trimmed().isEmpty() || !QDir(p.pasta).exists();
            QString falha;
            try {
                if (!semPasta) core::writeFileWhole(caminho, conteudo);
            } catch (const Exception& e) {
                falha = e.message();
            }
            if (semPasta || !falha.isEmpty())
                throw Exception(QStringLiteral(" - Erro ao salvar o arquivo: ") + nome + u'\r' +
                                QStringLiteral("Verifique se o caminho ") + p.pasta +
                                QStringLiteral(" está acessível.") + u'\r' + falha);
            arquivoGerado_ = caminho;
            gerado = QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!") + u'\r' +
                     QStringLiteral("Salvo em: ") + p.pasta;
        }
        destaca(Label_Gravacao, false);
    }

    if (p.tipoEmissor == 2) {
        TMnota mensagens;
        for (const QStringList& nota : encontradas)
            if (!processadas.contains(nota.value(0)))
                mensagens.push_back({nota.value(0), QStringLiteral("Nota: ") + nota.value(1), QStringLiteral("Série: ") + nota.value(2),
                                     QStringLiteral("Destinatário: ") + nota.value(3)});
        // The file written and the notes left out are one outcome, told in one window.
        if (!mensagens.empty()) {
            TF_NFe_Msg msg(this);
            msg.informaArquivoGerado(gerado);
            msg.preencher_grid(mensagens, int(mensagens.size()));
            msg.showModal();
        } else if (!gerado.isEmpty()) {
            ui::Dialogs::messageDlg(gerado, ui::mtInformation, ui::mbOK);
        }
    }
    hide();

    bool conferenciaComNotas = false;
    if (funcaoEmissor == 1 && p.imprimeConferencia == 1) {
        print::Report& r = Relatorio();
        print::ReportItem* logo = r.groups().empty() ? nullptr : r.groups().front()->header.item(QStringLiteral("ppLogo"));
        if (logo && logo->visible && logo->tag == 0) {
            logo->image = LogotipoEmpresa();
            logo->tag = 1;
        }
        RelatorioBeforePrint();
        conferenciaComNotas = !Q_Relatorio.isEmpty();
        TF_Preview(this).Execute(r);
    }
    if (funcaoEmissor == 1 && p.tipoEmissor == 1 && p.imprimeConferencia == 1 && conferenciaComNotas
        && ui::Dialogs::messageDlg(QStringLiteral("NF-e(s) gerada(s) com sucesso!") + u'\r' + QStringLiteral("Deseja transmití-la(s)?"),
                                   ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
        abreNavegador()(QUrl(QStringLiteral("http://") + p.ip + u':' + p.porta + QStringLiteral("/zelta-nfe/")));
}

// The note's additional texts joined, each followed by a blank, cut to 4344 characters.
QString TF_NFe::textoAdicional(qint64 sequencial, const QVariant& empresa, const QString& tpnf) {
    QString texto;
    etapa(QStringLiteral(" - Erro ao selecionar as informações adicionais da nota: "), [&] {
        Q_infCpl.open({{QStringLiteral("SEQUENCIAL_NOTA"), sequencial}, {QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("TPNF"), tpnf}});
        for (Q_infCpl.first(); !Q_infCpl.eof(); Q_infCpl.next()) texto += Q_infCpl.fieldByName("OBSERVACAO").asString() + u' ';
    });
    return texto.left(4344);
}

void TF_NFe::gravaArquivoTexto(qint64 sequencial, const QString& registro) {
    etapa(QStringLiteral(" - Erro ao registro de log: "), [&] {
        db::Query q(DataBaseName());
        q.sql().setText(sqlGravaArquivoTexto());
        q.paramByName(QStringLiteral("SEQUENCIAL_NOTA")).setValue(sequencial);
        q.paramByName(QStringLiteral("NFE")).setValue(QStringLiteral("NOTA FISCAL|1|") + u'\r' + registro);
        q.execSql();
    });
}

QString TF_NFe::nomeArquivo(qint64 menor, qint64 maior, const QString& sufixoRomaneio) const {
    return NomeArquivoNFe(menor, maior, UsuarioAtual(), DataHoraServidor(), sufixoRomaneio);
}

QString NomeArquivoNFe(qint64 menor, qint64 maior, const QString& usuario, const QDateTime& quando, const QString& sufixoRomaneio) {
    return QStringLiteral("NFe_") + semDecimais(double(menor)) + u'-' + semDecimais(double(maior)) + u'_'
           + semCaracteresDeArquivo(usuario) + u'_' + quando.toString(QStringLiteral("ddMMyyyyHHmmss"))
           + semCaracteresDeArquivo(sufixoRomaneio) + QStringLiteral(".txt");
}

void GeraNFeImpressaoNotas(QWidget* dono, const QList<qint64>& notas, int quantidade, double primeiroNumero) {
    TF_NFe janela(dono);
    janela.show();
    janela.gerarNFe(notas, quantidade, QStringLiteral("F"), primeiroNumero, 1);
}

} // namespace zelta
