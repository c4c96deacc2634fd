#include "layouts/certificates/U_CurtoJanela.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoContrato.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "platform/core/Exception.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

namespace {

QString campo(const TF_CertificadoInspecao& f, const char* nome) {
    return f.Q_Relatorio.fieldByName(QString::fromLatin1(nome)).asString();
}

// The edit's text when, trimmed, it is not empty; else the row's value.
QString editado(const QLineEdit* e, const QString& linha) { return e->text().trimmed().isEmpty() ? linha : e->text(); }

// Memo1's lines as the memo counts them: none for an empty text, and a last
// line break does not open another.
QStringList linhasMemo(const QPlainTextEdit* memo) {
    QString texto = memo->toPlainText();
    if (texto.isEmpty()) return {};
    if (texto.endsWith(u'\n')) texto.chop(1);
    return texto.split(u'\n');
}

// The engine's own texts on the running row: the continuation mark, the
// validity line, the closing asterisks, the memo's lines and the pieces.
Posicao naLinha(int coluna, const QString& conteudo, print::Fontes fonte) {
    return {0, coluna, conteudo, {}, fonte, {}, true};
}
QString literal(const QString& t) { return u'"' + t + u'"'; }
void imprimeTexto(print::RDprint& r, const Posicao& p, int linha, const QString& texto = {}) {
    ImprimeMapa(r, std::span(&p, 1), [&texto](const QString&) { return QVariant(texto); }, linha);
}

} // namespace

MembroCurtoJanela MembroCurtoJanela::Itens(int F, int P, int descricao, int peso, int quantidade, int natureza,
                                           int larguraQuantidade) {
    MembroCurtoJanela m;
    m.F = F;
    m.P = P;
    m.item.descricao = descricao;
    m.item.peso = peso;
    m.item.quantidade = quantidade;
    m.item.natureza = natureza;
    m.item.larguraQuantidade = larguraQuantidade;
    return m;
}

void MembroCurtoJanela::pecas(FonteObs fonte, const QString& juncaoTextos, int largura, int coluna) {
    notas = NotasCurtas2::Pecas;
    fonteObs = fonte;
    juncao = juncaoTextos;
    W = largura;
    colPecas = coluna;
}

void MembroCurtoJanela::linhasMemo(int asteriscos, int coluna) {
    notas = NotasCurtas2::LinhasMemo;
    K = asteriscos;
    colFechamento = coluna;
}

void MembroCurtoJanela::continuaEm(ContinuaCurta onde, int coluna) {
    continua = onde;
    colContinua = coluna;
}

std::function<void(ImpressaoCurtaJanela&)> QuadroCurto(std::span<const CelulaCurta> celulas, int linhaDepois) {
    return [celulas, linhaDepois](ImpressaoCurtaJanela& p) { ImprimeQuadroCurto(p, celulas, linhaDepois); };
}

void ImprimeComLotes(TF_CertificadoInspecao& f, const QString& tagLotes, const std::function<void()>& impressao) {
    MarcacaoLotes lotes(TipoDocumentoCertificado(f.ZozazoRadioGroup1->ItemIndex()), f.NumeroDocumento, tagLotes);
    if (!f.Q_Relatorio.isEmpty()) lotes.marcaSelecao();
    impressao();
    lotes.conclui();
}

ImpressaoCurtaJanela::ImpressaoCurtaJanela(TF_CertificadoInspecao& forma, MembroCurtoJanela membro)
    : f(forma), m(std::move(membro)) {
    if (m.P <= 0 || m.F <= 0 || (m.notas == NotasCurtas2::Pecas && m.W <= 0) || !m.bloco)
        throw Exception(QStringLiteral("Geometria de layout curto inválida: %1 linhas a partir da linha %2.").arg(m.P).arg(m.F));
}

bool ImpressaoCurtaJanela::cheia(bool itens) const {
    switch (m.fimFolha) {
    case FimFolhaCurta::Cheia: return R - m.F == m.P;
    case FimFolhaCurta::CheiaOuMais: return R - m.F >= m.P;
    case FimFolhaCurta::Seguinte: return itens ? R + 1 - m.F >= m.P : R - m.F == m.P;
    case FimFolhaCurta::Nunca: return false;
    }
    return false;
}

void ImpressaoCurtaJanela::fimFolha(int linhaContinua) {
    m.bloco(*this);
    const Posicao continua = naLinha(m.colContinua, literal(kContinuaCurta), print::comp17);
    if (m.continua == ContinuaCurta::Atual)
        imprimeTexto(f.RDprint1, continua, R);
    else if (m.continua == ContinuaCurta::UltimaImpressa)
        imprimeTexto(f.RDprint1, continua, linhaContinua);
    R = m.F;
    f.RDprint1.Novapagina();
    peso = quantidade = core::Decimal(0);
}

void ImpressaoCurtaJanela::imprime() {
    db::DataSet& q = f.Q_Relatorio;
    metodoC = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C");
    q.first();
    consignatario = campo(f, "CONSIGNATARIO");
    remetente = campo(f, "REMETENTE");
    embarcador = campo(f, "EMBARCADOR");
    switch (m.cabecalho) {
    case CabecalhoCurto::Linha: break;
    case CabecalhoCurto::Edicao:
        remetente = editado(f.edit_remetente, remetente);
        embarcador = editado(f.edit_embarcador, embarcador);
        [[fallthrough]];
    case CabecalhoCurto::SoConsignatario: consignatario = editado(f.edit_consignatario, consignatario); break;
    case CabecalhoCurto::EdicaoAparada:
        if (!f.edit_consignatario->text().trimmed().isEmpty()) consignatario = f.edit_consignatario->text().trimmed();
        break;
    }
    if (m.corteConsignatario > 0) consignatario = consignatario.left(m.corteConsignatario);
    destino = campo(f, "DESTINO");
    data = m.data == DataCurta::Edicao && f.dataEmissao().isValid() ? f.dataEmissao() : QDate::currentDate();

    ImprimeComLotes(f, m.tagLotes, [this] { itensENotas(); });
}

void ImpressaoCurtaJanela::itensENotas() {
    db::DataSet& q = f.Q_Relatorio;
    R = m.F;
    peso = quantidade = core::Decimal(0);
    int itens = 0;
    const std::vector<Posicao> item = PosicoesItemCurto(m.item);
    while (!q.eof()) {
        if (cheia(true)) fimFolha(ultimaImpressa_);
        print::RDprint& p = f.RDprint1;
        const QVariantHash linha = LinhaDoConjunto(q);
        ImprimeMapa(p, item, [&linha](const QString& coluna) { return linha.value(coluna); }, R);
        const QString validade = m.validade ? campo(f, "PRODUCAO_VALIDADE_PRODUTO").trimmed() : QString();
        if (!validade.isEmpty() && f.CheckBox1->isChecked()) {
            ++R;
            imprimeTexto(p, naLinha(7, QStringLiteral("VALIDADE"), print::comp17), R,
                         validade + ReplicaCaractere(u'*', std::max(0, 150 - int(validade.size()))));
        }
        quantidade += q.fieldByName("QUANTIDADE").asDecimal();
        peso += q.fieldByName("PESO").asDecimal();
        q.next();
        ultimaImpressa_ = R++;
        ++itens;
        f.Consignatario_Primeiro = consignatario;
        f.Destino_Primeiro = destino;
        f.Total_Formulario_Qtde = quantidade;
        f.Total_Formulario_Peso = peso;
        // Past the last row the report keeps the last row's values.
        f.VerificaDiversosCertificado(campo(f, "CONSIGNATARIO"), campo(f, "DESTINO"), metodoC);
    }
    if (m.notas == NotasCurtas2::LinhasMemo)
        notasLinhas(itens);
    else
        notasPecas();
    m.bloco(*this);
}

void ImpressaoCurtaJanela::notasLinhas(int itens) {
    const QStringList linhas = linhasMemo(f.Memo1);
    const bool fecha = m.fechamentoSoAntesDe > 0 ? (!linhas.isEmpty() || itens < m.fechamentoSoAntesDe) && R != m.F
                                                 : !linhas.isEmpty() || R - m.F < m.P;
    if (fecha) {
        if (cheia(false)) fimFolha(R);
        if (R != m.F) imprimeTexto(f.RDprint1, naLinha(m.colFechamento, literal(QString(m.K, u'*')), print::normal), R++);
    }
    bool primeira = true;
    for (const QString& linha : linhas) {
        if (cheia(false)) fimFolha(R);
        // The label stands in front of the text, which starts six columns on.
        const QString rotulo = primeira || R == m.F ? QStringLiteral("OBS : ") : QString(6, u' ');
        imprimeTexto(f.RDprint1, naLinha(6, QStringLiteral("OBS"), print::normal), R++, rotulo + linha);
        primeira = false;
    }
}

void ImpressaoCurtaJanela::notasPecas() {
    const QString obsGeral = f.edObsGeral->text().trimmed(), memo = f.Memo1->toPlainText().trimmed();
    QString texto;
    switch (m.fonteObs) {
    case FonteObs::Memo: texto = memo; break;
    case FonteObs::ObsGeralMemoDBMemo:
        texto = obsGeral + m.juncao + memo + m.juncao + f.DBMemo1->toPlainText().trimmed();
        break;
    case FonteObs::ObsGeralMemoObsPedido: texto = obsGeral + m.juncao + memo + m.juncao + f.edObsPedido->text().trimmed(); break;
    }
    const Posicao pecaObs = naLinha(m.colPecas, QStringLiteral("PECA"), print::comp17);
    for (const QString& peca : PecasObsCurtas(texto, m.W)) {
        if (cheia(false)) fimFolha(R);
        imprimeTexto(f.RDprint1, pecaObs, R++, peca);
    }
    const Posicao risco = naLinha(m.colPecas, literal(QString(m.W, u'*')), print::comp17);
    while (R - m.F < m.P) imprimeTexto(f.RDprint1, risco, R++);
}

// The box as positions over the report's current row and the window: a
// cell's content names its place in the member's table ("C" and its index),
// the SIF list one position per SIF ("S", the cell's index, ":" and the SIF's
// index), five columns apart from the cell's column; a cell whose condition
// or value leaves it out holds no position.
void ImprimeQuadroCurto(ImpressaoCurtaJanela& p, std::span<const CelulaCurta> celulas, int linhaDepois) {
    TF_CertificadoInspecao& f = p.f;
    const bool transferencia = f.CheckBox2->isChecked();
    const auto sobrepoe = [](const QLineEdit* e, const QString& valor) { return e->text().isEmpty() ? valor : e->text(); };
    const auto oudiversos = [&f](const QString& digitado, const QString& valor) {
        return !digitado.isEmpty() ? digitado : f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : valor;
    };
    const auto origem = [&f, transferencia] {
        if (transferencia) return f.edtEstabelecimentoOrigem->text();
        const QString estabelecimento = campo(f, "ESTABELECIMENTO_ORIGEM");
        return !estabelecimento.isEmpty() ? estabelecimento
                                          : campo(f, "MARCA") + QStringLiteral(" - S.I.F ") + campo(f, "SIF");
    };
    std::vector<Posicao> mapa;
    QHash<QString, QString> sifs;
    for (size_t i = 0; i < celulas.size(); ++i) {
        const CelulaCurta& c = celulas[i];
        switch (c.quando) {
        case QuandoCurto::Sempre: break;
        case QuandoCurto::MetodoC: if (!p.metodoC) continue; break;
        case QuandoCurto::ForaMetodoC: if (p.metodoC) continue; break;
        case QuandoCurto::Transferencia: if (!transferencia) continue; break;
        case QuandoCurto::SemTransferencia: if (transferencia) continue; break;
        }
        switch (c.valor) {
        case ValorCurto::OrigemForaMetodoC:
        case ValorCurto::OrigemSoMetodoC:
            if (!transferencia && p.metodoC == (c.valor == ValorCurto::OrigemForaMetodoC)) continue;
            break;
        case ValorCurto::HoraLacre:
            if (!f.temHoraLacre()) continue;
            break;
        case ValorCurto::Vias:
            if (f.edVias->value() <= 0) continue;
            break;
        case ValorCurto::ListaSif:
        case ValorCurto::ReabreSif: {
            f.Q_SIF.close();
            f.Q_SIF.open();
            if (c.valor == ValorCurto::ReabreSif) continue;
            // The list moves along from the cell's column; the layout's own offset stays as it was.
            const QString fixo = c.texto ? QString::fromUtf8(c.texto) : QString();
            int n = 0;
            for (f.Q_SIF.first(); !f.Q_SIF.eof(); f.Q_SIF.next(), ++n) {
                const QString nome = QStringLiteral("S%1:%2").arg(i).arg(n);
                sifs.insert(nome, fixo + f.Q_SIF.fieldByName("SIF").asString());
                mapa.push_back({c.linha, c.coluna + 5 * n, nome, {}, c.fonte});
            }
            continue;
        }
        default: break;
        }
        mapa.push_back({c.linha, c.coluna, QStringLiteral("C%1").arg(i), {}, c.fonte});
    }
    const auto valor = [&](const QString& nome) -> QVariant {
        if (nome.startsWith(u'S')) return sifs.value(nome);
        const CelulaCurta& c = celulas[nome.mid(1).toUInt()];
        switch (c.valor) {
        case ValorCurto::Texto: return c.texto ? QString::fromUtf8(c.texto) : QString();
        case ValorCurto::Notas: return sobrepoe(f.edit_notas, campo(f, "NOTAS"));
        case ValorCurto::Serie: return f.edSerie->text();
        case ValorCurto::Peso: return ValorAlinhado(p.peso, "#,##0.000", 15);
        case ValorCurto::Quantidade: return ValorAlinhado(p.quantidade, "#,##0.00", 9);
        case ValorCurto::Quantidade3: return ValorAlinhado(p.quantidade, "#,##0.000", 9);
        case ValorCurto::Graus: return f.edGrau1->text() + u' ' + f.edGrau2->text();
        case ValorCurto::PontoEmbarque: return transferencia ? f.edtPontoEmbarque->text() : campo(f, "PONTO_EMBARQUE");
        case ValorCurto::Remetente: return transferencia ? f.edtRemetente->text() : p.remetente;
        case ValorCurto::RemetenteLinha: return transferencia ? f.edtRemetente->text() : campo(f, "REMETENTE");
        case ValorCurto::Marca: return transferencia ? f.edtMarca->text() : campo(f, "MARCA");
        case ValorCurto::MarcaTransferencia: return f.edtMarca->text();
        case ValorCurto::MarcaLinha: return campo(f, "MARCA");
        case ValorCurto::Consignatario: return oudiversos(f.edit_consignatario->text(), p.consignatario);
        case ValorCurto::Consignatario34: return oudiversos(f.edit_consignatario->text().left(34), p.consignatario);
        case ValorCurto::Origem:
        case ValorCurto::OrigemForaMetodoC:
        case ValorCurto::OrigemSoMetodoC: return origem();
        case ValorCurto::Embarcador: return transferencia ? f.edtEmbarcador->text() : p.embarcador;
        case ValorCurto::EmbarcadorLinha: return transferencia ? f.edtEmbarcador->text() : campo(f, "EMBARCADOR");
        case ValorCurto::EmbarcadorLayout: return p.embarcador;
        case ValorCurto::Placa: return QStringLiteral("RODOVIARIO - ") + campo(f, "PLACA_VEICULO");
        case ValorCurto::Meio: return campo(f, "MEIO_TRANSPORTE");
        case ValorCurto::Destino: return oudiversos(f.edit_destino->text(), campo(f, "DESTINO"));
        case ValorCurto::HoraLacre: return f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
        case ValorCurto::Lacre: return campo(f, "NUMERO_LACRE");
        case ValorCurto::Vias:
        case ValorCurto::ViasSempre: return Picture(QStringLiteral("00"), f.edVias->value());
        case ValorCurto::Cidade24: return AlinhaDireita(campo(f, "CIDADE"), 24);
        case ValorCurto::CidadeVirgula24: return AlinhaDireita(campo(f, "CIDADE") + u',', 24);
        case ValorCurto::CidadeEmpresa30:
            return AlinhaDireita((f.Q_Empresa.active() ? f.Q_Empresa.fieldByName("CIDADE").asString() : QString()) + u',',
                                 30);
        case ValorCurto::ListaSif:
        case ValorCurto::ReabreSif: return {};
        case ValorCurto::Obs1:
        case ValorCurto::Obs2:
            return PecaObservacao82(campo(f, "OBSERVACAO_CERTIFICADO"), c.valor == ValorCurto::Obs1 ? 0 : 1);
        case ValorCurto::Dia: return p.data.toString(QStringLiteral("dd"));
        case ValorCurto::Mes: return MesExtenso(p.data.month());
        case ValorCurto::Ano4: return p.data.toString(QStringLiteral("yyyy"));
        case ValorCurto::Ano2: return p.data.toString(QStringLiteral("yy"));
        }
        return {};
    };
    ImprimeMapa(f.RDprint1, mapa, valor);
    if (linhaDepois > 0) p.R = linhaDepois;
}

} // namespace zelta::layouts
